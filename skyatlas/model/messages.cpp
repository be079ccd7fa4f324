/*
 * Builds the French texts of the numbered hint, warning and error tables and shows them as message
 * boxes through the host. Each Text function maps a number to a string and fills in its arguments
 * with FormatText. The Show functions compose a MessageBoxRequest with caption, kind, number, icon
 * and buttons, beep where needed, and pass it to Host().ShowMessageBox. Hint and warning numbers
 * without an entry give an empty text, which the Show functions take as nothing to show, while an
 * unknown error code still gets a generic text.
 */
#include "skyatlas/model/messages.h"

#include "skyatlas/model/model_host.h"
#include "skyatlas/model/text_format.h"

namespace noctar {

namespace {

// Shared by hints 101 and 102; %s takes the subject that must be stopped.
const char* const kDateLimit =
    "La date et l'heure dépassent la limite imposée.\n%s doit être stoppé(e).";
// Shared by errors 20 and 21; 21 appends an explanation line.
const char* const kDefective = "Le fichier '%s' est défectueux ou le type ne correspond pas !";

}  // namespace

std::string OperationMessageText(int number) {
  switch (number) {
    case 2:
      // The limit 150 is passed as a long to match %ld.
      return FormatText(
          "A proximité du point cliqué se trouvent plus de %ld objets. Veuillez agrandir la "
          "fenêtre visible avant d'effectuer un nouveau clic !",
          150L);
    case 3:
      return FormatText(
          "Le concept recherché s'applique à plus de %ld objets. Veuillez limiter le domaine de "
          "la recherche !",
          150L);
    case 4:
      return "Par simple \"glisser-déplacer,\" Noctar accepte uniquement les fichiers à "
             "extension :\n.EIN: fichiers de configuration\n.DAT: données compressées\n.BEW: "
             "trajectoires\n.BMP: images (réelles ou fichiers de renvoi)";
    case 6:
      return "Cette configuration est vide de sens !";
    case 22:
      return "Le type de carte de ce fichier de configuration est une carte des environs avec un "
             "objet au centre ; cet objet n'est pas présent dans cette configuration.\nLa carte "
             "est donc remplacée par une carte de vue d'ensemble.";
    case 101:
      return FormatText(kDateLimit, "Le mouvement des planètes");
    case 102:
      return FormatText(kDateLimit, "La simulation");
    default:
      // An empty string marks a number without an entry, and ShowOperationMessage relies on this.
      return std::string();
  }
}

// first and second fill the %s slots only for numbers 5 and 6; other numbers ignore them.
std::string WarningMessageText(int number, const std::string& first, const std::string& second) {
  switch (number) {
    case 5:
      return FormatText(
          "Données inconnues dans le fichier d'installation, à la ligne %s %s. A la place seront "
          "utilisées les valeurs standard !",
          first.c_str(), second.c_str());
    case 6:
      return FormatText("Donnée inconnue dans le fichier d'installation à la ligne %s : \"%s\"",
                        first.c_str(), second.c_str());
    case 7:
      return "Des données sont manquantes dans le fichier d'installation, ou bien il s'agit "
             "d'une ancienne version. Effectuez une mise à jour à l'aide de \"Fichier/Modifier "
             "le fichier d'installation/actuel\".";
    case 8:
      return "Des données se répètent dans le fichier d'installation. Seule la dernière "
             "itération est prise en compte !";
    case 12:
      return "Le passage vers la représentation du système solaire exige la désactivation de "
             "la précession.";
    case 17:
      return "En raison d'une erreur inconnue dans Windows, la donnée (en degrés) du secteur "
             "angulaire ne peut pas être représentée en 16 couleurs. Passez en mode 256 "
             "couleurs (minimum) si vous souhaitez visualiser la donnée en degrés !";
    default:
      return std::string();
  }
}

std::string ErrorMessageText(int code, const std::string& text, int64_t first, int64_t second) {
  const char* t = text.c_str();
  // first and second are narrowed to long for the %ld slots; what they mean depends on the code.
  long a = first;
  long b = second;
  switch (code) {
    case 1:
      // For code 1, first is the element size and second the count; the block size is their
      // product taken in 64 bits, so 100 elements of 12 bytes give 1200.
      return FormatText(
          "Exigence mémoire non satisfaite !\nType : %s\nNombre : %ld\nTaille élément : "
          "%ld\nTaille bloc: %ld octets",
          t, b, a, static_cast<long>(static_cast<int64_t>(a) * b));
    case 10:
      return FormatText("Erreur d'ouverture du fichier '%s' !", t);
    case 14:
      return FormatText("Erreur de lecture du fichier '%s'!", t);
    case 16:
      return FormatText("Erreur de fermeture du fichier '%s'!", t);
    case 20:
      return FormatText(kDefective, t);
    case 21:
      return FormatText(kDefective, t) +
             "\n(la longueur des structures d'objets / des en-têtes est fausse)";
    case 22:
      // first is the file's version and second the current one.
      return FormatText(
          "La version du fichier '%s' ne correspond pas !\n(N° de version du fichier : %ld\nN° "
          "de la version actuelle : %ld)",
          t, a, b);
    case 23:
      return FormatText(
          "Le fichier '%s' provient d'une version inconnue !\n(N° de version du fichier : "
          "%ld\nN° de la version actuelle : %ld)",
          t, a, b);
    case 30:
      // The required count 88 is fixed; second is the count found in the file.
      return FormatText(
          "Le fichier '%s' contient un nombre incorrect de constellations ;\nil en faut %d, le "
          "fichier en contient %ld !",
          t, 88, b);
    case 100:
      return "L'an ZERO n'existe pas !";
    case 101:
      return FormatText("Seules les années %d av. J.-C. à %d (ap. J.-C.) sont autorisées !", 4713,
                        22666);
    case 102:
      return "A cause de la transposition entre les calendriers julien et\ngrégorien, cette "
             "date n'existe pas !";
    case 103:
      return "Si vous croyez que je ne peux pas\nreconnaître une mauvaise date,\nvous vous "
             "trompez !!";
    case 104:
      return FormatText(
          "Les définitions de temps sont autorisées\nseulement tant que les dates "
          "juliennes\nsont comprises entre %ld et %ld !",
          10L, 9999990L);
    case 220:
      return FormatText(
          "Erreur dans la fonction LoadBitmap : impossible de charger le bitmap '%s' à partir "
          "de la ressource programme !",
          t);
    case 221:
      return FormatText(
          "Erreur dans la fonction FindResource : impossible de trouver l'objet '%s' dans la "
          "ressource programme !",
          t);
    case 222:
      return FormatText(
          "Erreur dans la fonction LoadResource : impossible de charger l'objet '%s' à partir "
          "de la ressource programme !",
          t);
    case 223:
      return FormatText(
          "Erreur dans la fonction LockResource : impossible de charger l'objet '%s' dans la "
          "mémoire globale !",
          t);
    case 224:
      return FormatText(
          "Erreur dans la fonction CreateDIBPatternBrush : impossible de créer un brush à "
          "partir de l'objet '%s' !",
          t);
    case 300:
      return "Interner Fehler beim Klick-Mapping!";
    default:
      // A code without an entry still gives a text that carries the code, so the error box is
      // never empty.
      return FormatText("Erreur inconnue N° %d", code);
  }
}

void ShowInfoBox(const std::string& text) {
  // Only caption and text are set; the other request fields keep their defaults.
  MessageBoxRequest r;
  r.caption = "Info";
  r.text = text;
  Host().ShowMessageBox(r);
}

void ShowOperationMessage(int number) {
  // The beep comes before the lookup, so number 0 and numbers without a text are still heard.
  Host().Beep(MessageSound::Exclamation);
  std::string text = OperationMessageText(number);
  if (number == 0 || text.empty()) return;  // 0 is a plain beep; other numbers have no entry
  MessageBoxRequest r;
  r.caption = "Opération impossible";
  r.text = text;
  r.kind = MessageKind::Operation;
  r.number = number;
  r.icon = MessageIcon::Exclamation;
  Host().ShowMessageBox(r);
}

int ShowWarningMessage(int number, const std::string& first, const std::string& second) {
  std::string text = WarningMessageText(number, first, second);
  // Numbers without an entry neither beep nor open a box, and they count as a 0 answer.
  if (text.empty()) return 0;  // no entry: nothing to show
  MessageBoxRequest r;
  r.text = text;
  r.kind = MessageKind::Warning;
  r.number = number;
  bool advice = number == 16;
  r.caption = advice ? "Conseil :" : "Avertissement !";
  r.icon = advice ? MessageIcon::Information : MessageIcon::Stop;
  if (number == 3 || number == 4 || number == 13) {
    r.buttons = MessageButtons::YesNo;
    r.defaultButton = 2;
  } else if (number == 14 || number == 22) {
    r.buttons = MessageButtons::OkCancel;
  }
  // The stop beep is skipped only for the advice box.
  if (!advice) Host().Beep(MessageSound::Stop);
  MessageAnswer a = Host().ShowMessageBox(r);
  // Only No or Cancel gives 1; Yes, OK or any other answer gives 0.
  return (a == MessageAnswer::No || a == MessageAnswer::Cancel) ? 1 : 0;
}

int ShowErrorMessage(int code, const std::string& text, int64_t first, int64_t second) {
  MessageBoxRequest r;
  r.caption = "Erreur";
  // The text is composed whatever the code is, and the stop beep sounds before the box opens.
  r.text = ErrorMessageText(code, text, first, second);
  r.kind = MessageKind::Error;
  r.number = code;
  r.icon = MessageIcon::Stop;
  Host().Beep(MessageSound::Stop);
  // The host's answer is returned as its integer value, unlike the warning box's mapping to 0 or
  // 1.
  return static_cast<int>(Host().ShowMessageBox(r));
}

int ShowFatalStartMessage(const std::string& text) {
  MessageBoxRequest r;
  r.caption = "Arrêt du programme";
  r.kind = MessageKind::FatalStart;
  // The given text follows a fixed prefix and a blank line; no beep sounds, and the host's answer
  // is dropped.
  r.text = "Lancement impossible :\n\n" + text;
  r.icon = MessageIcon::Stop;
  Host().ShowMessageBox(r);
  return 0;
}

}  // namespace noctar
