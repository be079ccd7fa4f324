/*
 * Tests of the message texts and boxes, each checked through a RecordingHost that records every
 * beep and box the message functions send and hands back queued answers. They fix the exact French
 * wording, the caption, icon and buttons of each box kind, which kinds beep, and what a box call
 * returns.
 */
#include "skyatlas/model/messages.h"

#include <gtest/gtest.h>

#include "skyatlas/model/testing/recording_host.h"

namespace noctar {
namespace {

using testsupport::RecordingHost;

// Operation number 0 only sounds the exclamation beep and shows no box. Number 101 beeps again
// before its box, so there are 2 beeps but 1 box.
TEST(Messages, OperationBoxBeepsFirstAndZeroOnlyBeeps) {
  RecordingHost host;
  ShowOperationMessage(0);
  ASSERT_EQ(host.beeps.size(), 1u);
  EXPECT_EQ(host.beeps[0], MessageSound::Exclamation);
  EXPECT_TRUE(host.boxes.empty());

  ShowOperationMessage(101);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.beeps.size(), 2u);
  EXPECT_EQ(host.boxes[0].caption, "Opération impossible");
  EXPECT_EQ(host.boxes[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(host.boxes[0].text,
            "La date et l'heure dépassent la limite imposée.\nLe mouvement des planètes doit "
            "être stoppé(e).");
  // OperationMessageText only builds the box text, so this entry is checked without going through
  // the host.
  EXPECT_NE(OperationMessageText(2).find("plus de 150 objets"), std::string::npos);
}

TEST(Messages, ErrorTexts) {
  struct Case {
    int code;
    const char* text;
    int32_t first, second;
    const char* expected;
  };
  // For code 1 the block size is the element size times the count: 128 × 614 = 78592. A code
  // without an entry, such as 77, falls back to the numbered unknown-error text.
  const Case cases[] = {
      {1, "Stern", 128, 614,
       "Exigence mémoire non satisfaite !\nType : Stern\nNombre : 614\nTaille élément : "
       "128\nTaille bloc: 78592 octets"},
      {10, "X.DAT", 0, 0, "Erreur d'ouverture du fichier 'X.DAT' !"},
      {21, "A", 0, 0,
       "Le fichier 'A' est défectueux ou le type ne correspond pas !\n(la longueur des "
       "structures d'objets / des en-têtes est fausse)"},
      {30, "N", 0, 87,
       "Le fichier 'N' contient un nombre incorrect de constellations ;\nil en faut 88, le "
       "fichier en contient 87 !"},
      {101, "", 0, 0, "Seules les années 4713 av. J.-C. à 22666 (ap. J.-C.) sont autorisées !"},
      {104, "", 0, 0,
       "Les définitions de temps sont autorisées\nseulement tant que les dates juliennes\nsont "
       "comprises entre 10 et 9999990 !"},
      {77, "", 0, 0, "Erreur inconnue N° 77"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ErrorMessageText(c.code, c.text, c.first, c.second), c.expected) << c.code;
}

TEST(Messages, ErrorBoxCaptionIconAndSound) {
  RecordingHost host;
  // An error box uses the Stop icon and the Stop sound, with one beep for its one box.
  ShowErrorMessage(ErrYearZero);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Erreur");
  EXPECT_EQ(host.boxes[0].icon, MessageIcon::Stop);
  EXPECT_EQ(host.boxes[0].text, "L'an ZERO n'existe pas !");
  ASSERT_EQ(host.beeps.size(), 1u);
  EXPECT_EQ(host.beeps[0], MessageSound::Stop);
}

TEST(Messages, WarningBoxAnswers) {
  RecordingHost host;
  EXPECT_EQ(ShowWarningMessage(WarnInstallBadValue, "3", "le nom du fichier est manquant"), 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Avertissement !");
  EXPECT_EQ(host.boxes[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(host.boxes[0].text,
            "Données inconnues dans le fichier d'installation, à la ligne 3 le nom du fichier "
            "est manquant. A la place seront utilisées les valeurs standard !");
  EXPECT_EQ(host.beeps.size(), 1u);
  // With Cancel queued, the next warning returns 1. The first call, made with nothing queued,
  // returned 0.
  host.answers.push_back(MessageAnswer::Cancel);
  EXPECT_EQ(ShowWarningMessage(WarnInstallMissing), 1);
  // An entry that no operation requests shows nothing.
  EXPECT_EQ(ShowWarningMessage(9), 0);
  // Only the first two warnings made boxes; entry 9 added none.
  EXPECT_EQ(host.boxes.size(), 2u);
}

TEST(Messages, InfoAndFatalBoxesDoNotBeep) {
  RecordingHost host;
  ShowInfoBox("hello");
  // The fatal start box returns 0 and, like the info box, makes no sound.
  EXPECT_EQ(ShowFatalStartMessage("plus de mémoire"), 0);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].caption, "Info");
  EXPECT_EQ(host.boxes[0].icon, MessageIcon::None);
  EXPECT_EQ(host.boxes[1].caption, "Arrêt du programme");
  EXPECT_EQ(host.boxes[1].text, "Lancement impossible :\n\nplus de mémoire");
  EXPECT_TRUE(host.beeps.empty());
}

}  // namespace
}  // namespace noctar
