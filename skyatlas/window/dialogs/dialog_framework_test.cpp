/*
 * Checks the dialog framework against the real dialog templates and the program's sky state. Most
 * tests install desktop::setDialogHook with a callback that receives each dialog once it is shown,
 * nested ones included. The callback sets texts or clicks buttons and reads what the dialog
 * displays, and the test then checks what RunDialog returned and what state remains. The fixture
 * resets the sky, the chart layout, the highlighted object and the cursor-ring counter before each
 * test and clears the hook afterwards, so no callback reaches the next test. The placing and
 * number tests call the pure functions directly.
 */
#include "skyatlas/window/dialogs/dialog_framework.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <QFile>
#include <QXmlStreamReader>
#include <clocale>
#include <map>
#include <vector>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/dialogs/about_box.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

class DialogFrameworkTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky();
    ChartLayout = {};
    ObjectHighlight = {};
    CursorRingSuppression = 0;
  }
  void TearDown() override {
    desktop::setDialogHook({});
    ChartLayout = {};
    ObjectHighlight = {};
  }
  testsupport::RecordingHost host;
};

TEST(DialogNumbers, PointOrCommaBlanksAndRefusals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // The cases cover a comma or a point, blanks on either side, a leading sign, exponents, and
  // refusals for letters, inner blanks, a second separator, inf, nan, a lone sign or comma and an
  // overflowing exponent.
  const Case cases[] = {
      {"12,30", true, 12.3}, {"  7", true, 7},       {"", true, 0},          {"   ", true, 0},
      {"5.30", true, 5.3},   {"-3,30", true, -3.3},  {" 12.5 ", true, 12.5}, {"+4", true, 4},
      {"1e2", true, 100},    {"\t-0,5", true, -0.5}, {"abc", false, 0},      {"1x", false, 0},
      {"12 3", false, 0},    {"1,2,3", false, 0},    {"1.2,3", false, 0},    {"inf", false, 0},
      {"nan", false, 0},     {"-", false, 0},        {"1e999", false, 0},    {",", false, 0},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that each case also proves the value is written, with 0 on refusal.
    double v = -1;
    EXPECT_EQ(ParseDialogNumber(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
  }
  // Only the first 125 characters count.
  double v = 0;
  // With 124 blanks in front, "8" is the 125th character, so the cut drops "garbage" and the
  // trimmed text reads 8.
  std::string longText(124, ' ');
  longText.append("8garbage");
  EXPECT_TRUE(ParseDialogNumber(longText, v));
  EXPECT_EQ(v, 8);
}

TEST_F(DialogFrameworkTest, NumbersDoNotDependOnTheUsersLocale) {
  // The locale is restored before the last check, so a failure there cannot leave the French
  // locale to later tests; machines without that locale skip the test.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale";
  double v = 0;
  EXPECT_TRUE(ParseDialogNumber("1.5", v));
  EXPECT_EQ(v, 1.5);
  EXPECT_TRUE(ParseDialogNumber("1,5", v));
  EXPECT_EQ(v, 1.5);
  std::string shown;
  // The formatted " -3.50" must come back without its leading blank and with a point; clicking 2
  // cancels, so the place dialog reads nothing back.
  desktop::setDialogHook([&](desktop::Dialog& d) {
    SetDialogItemFormatted(1054, "%6.2lf", -3.5);
    shown = d.text(1054);
    d.click(2);
  });
  RunDialog(DialogPlace, "DialogEinOrt");
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(shown, "-3.50") << "leading blanks dropped, a decimal point";
}

TEST_F(DialogFrameworkTest, EveryTemplateLoadsWithTheControlsItsDialogUses) {
  // Each template is listed with the control numbers its dialog code reads or writes; the help
  // pages need only their close button.
  const std::map<std::string, std::vector<int>> templates = {
      {"DialogEinOrt", {1055, 1001, 1266, 1059, 1054, 1056, 1002, 1, 2}},
      {"DialogEinZeit", {1200, 1201, 1202, 1203, 1204, 1207, 1409, 1455, 1001, 1, 2}},
      {"DialogEinSternbilder", {1095, 1140, 1182, 1001, 1002, 1003, 1004, 1005, 1, 2}},
      {"DialogInfoUeber", {1036, 1543, 1}},
      {"DialogHilfeBedienung", {1}},
      {"DialogHilfeTastenbelegung", {1}},
      {"DialogEinOrtHilfe", {1}},
      {"DialogEinZeitHilfe", {1}},
  };
  for (const auto& [name, controls] : templates) {
    std::vector<int> missing;
    desktop::setDialogHook([&](desktop::Dialog& d) {
      for (int c : controls)
        if (!d.hasControl(c)) missing.push_back(c);
      // Cancel where the template has one, otherwise "OK", so every run ends.
      d.click(d.hasControl(2) ? 2 : 1);
    });
    // Run as number 0, the framework only places and closes the dialog, so any template can load;
    // a result above 0 means it closed through a button.
    EXPECT_GT(RunDialog(DialogHelpPage, name), 0) << name;
    EXPECT_TRUE(missing.empty()) << name << " lacks " << (missing.empty() ? 0 : missing[0]);
  }
  // An unknown template name gives -1.
  EXPECT_EQ(RunDialog(DialogHelpPage, "DialogGibtEsNicht"), -1);
}

// The text of a help page as its template holds it.
std::string PageText(const std::string& name) {
  // Opens the compiled-in .ui resource and returns the text of the element inside the first
  // property named plainText; empty when the file or the property is missing.
  QFile f(QStringLiteral(":/dialogs/") + QString::fromStdString(name) + QStringLiteral(".ui"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader r(&f);
  // readNextStartElement returns false on an end element before the end of the file; the loop then
  // steps past it with readNext and keeps scanning.
  while (r.readNextStartElement() || !r.atEnd()) {
    if (r.isStartElement() && r.name() == QLatin1String("property") &&
        r.attributes().value(QLatin1String("name")) == QLatin1String("plainText")) {
      // The value sits in a child element, whose text is read.
      r.readNextStartElement();
      return r.readElementText().toStdString();
    }
    if (!r.isStartElement()) r.readNext();
  }
  return {};
}

TEST_F(DialogFrameworkTest, TheHelpPagesShowTheirCaptionsAndTexts) {
  std::string title;
  desktop::setDialogHook([&](desktop::Dialog& d) {
    title = d.title();
    d.click(1);
  });
  // Each page must close with "OK" (1), show its caption and hold a non-empty text.
  const std::pair<const char*, const char*> pages[] = {
      {"DialogHilfeTastenbelegung", "Fonction des touches dans le Noctar"},
      {"DialogHilfeBedienung", "Utilisation du Noctar"},
      {"DialogEinOrtHilfe", "Aide pour le paramétrage du lieu d'observation"},
      {"DialogEinZeitHilfe", "Aide pour le paramétrage du temps"}};
  for (const auto& [name, caption] : pages) {
    EXPECT_EQ(RunDialog(DialogHelpPage, name), DialogOk) << name;
    EXPECT_EQ(title, caption);
    EXPECT_FALSE(PageText(name).empty()) << name;
  }
  // Every line of the key table must appear verbatim, tabs and newlines included.
  const std::string keys = PageText("DialogHilfeTastenbelegung");
  for (const char* line :
       {"Touche/combinaison :\t\tsignification :\n",
        "\nTouche ou un clic de la souris\tArrêt de la simulation\n",
        "\nOrigine\t\t\t\tCarte de vue d'ensemble\n", "\nInser\t\t\t\tCiel visible\n",
        "\n+, -\t\t\t\tAgrandir, réduire la carte\n",
        "\nFlèches de direction\t\tDéplacer la sélection de la carte\n",
        "\nH,J\t\t\t\tReculer, avancer l'heure\n",
        "\nd, e, w, r\t\t\tDéplacer le lieu vers le sud, le nord, l'ouest, l'est\n",
        "\ng\t\t\t\tCourbes de niveau On/Off\n", "\nb\t\t\t\tConstellations On/Off\n",
        "\nu\t\t\t\tTemps machine = fuseau horaire\n", "\no\t\t\t\tChercher un objet\n",
        "\ns\t\t\t\tChercher une constellation (ou villes sur la carte On/Off)\n",
        "\nMAJ + F1-F12\t\t\tChercher une planète\n",
        "\nF9, F12\t\t\t\tLégende, boîte à outils On/Off\n",
        "Numéros des planètes :\n\n1 Mercure, 2 Vénus, 3 Terre/Lune, 4 Mars, 5 Jupiter, 6 "
        "Saturne, 7 Uranus,\n8 Neptune, 9 Pluton, 0/10 Soleil, 11 Ombre de la Terre, 12 Comète "
        "de Halley"})
    EXPECT_NE(keys.find(line), std::string::npos) << line;
}

TEST_F(DialogFrameworkTest, CancellingReturnsTwoReadsNothingBackAndRestoresTheRings) {
  // The place settings before the run, kept to show that cancelling writes nothing back.
  const PlaceSettings before = ObserverPlace;
  desktop::setDialogHook([&](desktop::Dialog& d) {
    // Inside the run, the cursor rings are suppressed once and the framework points at this dialog
    // and its number.
    EXPECT_EQ(CursorRingSuppression, 1);
    EXPECT_EQ(CurrentDialog, &d);
    EXPECT_EQ(CurrentDialogNumber, DialogPlace);
    d.setText(1054, "5.30");
    d.setText(1055, "Ailleurs");
    d.click(2);
  });
  EXPECT_EQ(RunDialog(DialogPlace, "DialogEinOrt"), DialogCancel);
  // After the run, the counter and CurrentDialog are back to their values outside any dialog.
  EXPECT_EQ(CursorRingSuppression, 0);
  EXPECT_EQ(CurrentDialog, nullptr);
  EXPECT_EQ(ObserverPlace.timeZone, before.timeZone);
  EXPECT_EQ(FieldText(ObserverPlace.name), FieldText(before.name));
}

TEST_F(DialogFrameworkTest, HelpPagesOpenOverTheirDialogAndLeaveItOpen) {
  std::vector<std::string> opened;
  // The hook also sees the help pages, because they run modally from within the outer dialog's
  // callback.
  desktop::setDialogHook([&](desktop::Dialog& d) {
    opened.push_back(d.templateName());
    if (d.templateName() == "DialogEinOrtHilfe") {
      // While a help page is open, HelpPage points at it and CurrentDialog still points at the
      // dialog beneath.
      EXPECT_EQ(HelpPage, &d);
      EXPECT_NE(CurrentDialog, &d);
      d.click(1);
      return;
    }
    if (d.templateName() == "DialogEinZeitHilfe") {
      d.click(1);
      return;
    }
    // Control 1002 in the place dialog and 1001 in the time dialog open their help pages; the
    // outer dialog must still be open after the help page closes, and is then cancelled.
    d.click(d.templateName() == "DialogEinOrt" ? 1002 : 1001);
    EXPECT_FALSE(d.ended()) << "the help page leaves its dialog open";
    d.click(2);
  });
  RunDialog(DialogPlace, "DialogEinOrt");
  RunDialog(DialogTime, "DialogEinZeit");
  // The order shows that each help page opened from within its own dialog.
  EXPECT_EQ(opened, (std::vector<std::string>{"DialogEinOrt", "DialogEinOrtHilfe", "DialogEinZeit",
                                              "DialogEinZeitHilfe"}));
}

TEST_F(DialogFrameworkTest, PlacingOnTheScreen) {
  // Centred; too large for the screen: at (0, 0).
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 1), (desktop::Point{400, 350}));
  EXPECT_EQ(ComputeDialogPlace(1200, 900, 1000, 800, 1), (desktop::Point{0, 0}));

  ChartLayout.originX = 5;
  ChartLayout.originY = 20;
  ObjectHighlight.x = 300;
  ObjectHighlight.y = 200;
  // Beside the point (300, 200): 300 + 10 + 5 = 315 and 200 + 10 + 20 = 230.
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 2), (desktop::Point{315, 230}));
  // Near the right edge it goes to the left of the object, near the bottom above it.
  ObjectHighlight.x = 900;
  ObjectHighlight.y = 750;
  // With no room to the right or below: 900 - 200 - 10 + 5 = 695 and 750 - 100 - 10 + 20 = 660.
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 2), (desktop::Point{695, 660}));

  // A constellation: beside its first label, or its second when the first is not placed.
  ObjectHighlight.isConstellation = 1;
  ObjectHighlight.x = 100;
  const int32_t left[4] = {100, 160, 40, 55};
  const int32_t right[4] = {600, 650, 300, 315};
  std::copy(left, left + 4, ObjectHighlight.leftRect);
  std::copy(right, right + 4, ObjectHighlight.rightRect);
  // Beside the first label: 160 + 10 + 5 = 175 and 55 + 10 + 20 = 85; with x at NoValueMark,
  // beside the second: 650 + 10 + 5 = 665 and 315 + 10 + 20 = 345.
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 2), (desktop::Point{175, 85}));
  ObjectHighlight.x = NoValueMark;
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 2), (desktop::Point{665, 345}));
  // Kept on the screen after the shift to screen coordinates.
  const int32_t edge[4] = {850, 990, 700, 790};
  std::copy(edge, edge + 4, ObjectHighlight.rightRect);
  // The rectangle's far edges leave no room, so the dialog flips before it: 850 - 210 + 5 = 645
  // and 700 - 110 + 20 = 610.
  EXPECT_EQ(ComputeDialogPlace(200, 100, 1000, 800, 2), (desktop::Point{645, 610}));
}

TEST_F(DialogFrameworkTest, TheAboutBoxShowsItsLinesAndPictures) {
  struct Case {
    int32_t colours;
    const char* zelim;
    const char* vespera;
  };
  // At 16 and 256 colours the sixteen-colour pictures are expected, and at 65536 the full ones.
  for (const Case& c :
       {Case{16, "BitmapZelim16", "BitmapVespera16"}, Case{256, "BitmapZelim16", "BitmapVespera16"},
        Case{65536, "BitmapZelim", "BitmapVespera"}}) {
    ChartLayout.colourCount = c.colours;
    const desktop::Bitmap zelim = AboutBoxPicture(c.zelim);
    const desktop::Bitmap vespera = AboutBoxPicture(c.vespera);
    ASSERT_FALSE(zelim.isNull());
    ASSERT_FALSE(vespera.isNull());
    std::string version, title;
    bool zelimThere = true, vesperaThere = true;
    // Every seventh pixel of each picture must match the dialog's surface: one picture at x 53, a
    // third of the spare height down less 3, and the other at (304, 20).
    desktop::setDialogHook([&](desktop::Dialog& d) {
      version = d.text(1036);
      title = d.text(1543);
      desktop::Surface s = d.surface();
      const int zy = (s.height() - zelim.height()) / 3 - 3;
      for (int y = 0; y < zelim.height(); y += 7)
        for (int x = 0; x < zelim.width(); x += 7)
          zelimThere &= s.pixel(53 + x, zy + y) == zelim.pixel(x, y);
      for (int y = 0; y < vespera.height(); y += 7)
        for (int x = 0; x < vespera.width(); x += 7)
          vesperaThere &= s.pixel(304 + x, 20 + y) == vespera.pixel(x, y);
      d.click(1);
    });
    EXPECT_EQ(RunDialog(DialogAbout, "DialogInfoUeber"), DialogOk);
    // The version and title controls must hold these texts exactly, the title with its trailing
    // space.
    EXPECT_EQ(version, "Version 1.0a / rév. 832 du 12. 7. 1997");
    EXPECT_EQ(title, "Noctar NT ");
    EXPECT_TRUE(zelimThere) << c.colours;
    EXPECT_TRUE(vesperaThere) << c.colours;
  }
  // The sixteen-colour pictures use the sixteen colours only.
  const desktop::Bitmap reduced = AboutBoxPicture("BitmapVespera16");
  // Each of the low three bytes of every pixel must be one of the four listed levels.
  for (int y = 0; y < reduced.height(); ++y)
    for (int x = 0; x < reduced.width(); ++x) {
      const uint32_t p = reduced.pixel(x, y);
      for (int shift : {0, 8, 16}) {
        const uint32_t channel = (p >> shift) & 0xFF;
        ASSERT_TRUE(channel == 0 || channel == 128 || channel == 192 || channel == 255)
            << x << "," << y;
      }
    }
  // A name outside the four pictures gives a null bitmap.
  EXPECT_TRUE(AboutBoxPicture("BitmapGibtEsNicht").isNull());
}

}  // namespace
}  // namespace noctar
