// Builds the sky atlas's catalogue data file and installation file from public data.
//   noctar-catalogue OUTPUT_DIR D3_CELESTIAL_DATA_DIR WORLD_ATLAS_DIR [INFO_TEXTS_DIR]
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

#include "tools/catalogue/build.h"
#include "tools/catalogue/corona_picture.h"
#include "tools/catalogue/info_texts.h"
#include "tools/catalogue/settings_files.h"

// Takes three or four arguments, reads the fixed KStars and libtimezonemap system files plus the
// given folders, writes every output file into OUTPUT_DIR and prints counts; returns 2 on a wrong
// argument count, 1 on any std::exception, 0 otherwise.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: %s OUTPUT_DIR D3_CELESTIAL_DATA_DIR WORLD_ATLAS_DIR [INFO_TEXTS_DIR]\n",
                 argv[0]);
    return 2;
  }
  // Decoded with the local 8-bit encoding so non-ASCII paths survive the QString round trip.
  const QString out = QString::fromLocal8Bit(argv[1]);
  catalogue::SourcePaths p;
  // Only the D3 and world-atlas folders come from the command line; the other sources are fixed
  // system paths.
  const QString kstars = "/usr/share/kstars";
  p.stars = kstars + "/stars.dat";
  p.deep_sky = kstars + "/OpenNGC.kscat";
  p.asteroids = kstars + "/asteroids.dat";
  p.comets = kstars + "/comets.dat";
  p.cities = "/usr/share/libtimezonemap/ui/cities15000.txt";
  p.d3_data = QString::fromLocal8Bit(argv[2]);
  p.land = QString::fromLocal8Bit(argv[3]) + "/land-110m.json";
  try {
    // mkpath creates missing parents and succeeds when the folder already exists; INFOS must exist
    // before the corona picture is written into it.
    QDir().mkpath(out);
    QDir(out).mkpath("INFOS");
    QDir(out).mkpath("AIDE");
    catalogue::CatalogueContent c = catalogue::BuildContent(p);
    const std::string dir = QDir(out).absolutePath().toStdString();
    // The catalogue data file goes last: it is the mark of a complete preparation.
    if (argc == 5) {
      // The fourth argument goes through as raw bytes, not through QString like the other paths.
      const int texts = catalogue::CopyInfoTexts(argv[4], dir + "/INFOS");
      std::printf("info texts %d\n", texts);
    }
    catalogue::WriteCoronaPicture(dir + "/INFOS/KORONA.BMP");
    catalogue::WriteInstallationFile(dir + "/NOCTAR.INS", c, "NOCTAR.DAT");
    // Each settings file is written to a .tmp file and then renamed over its target.
    for (const catalogue::NamedSettings& s : catalogue::DeliveredSettings()) {
      catalogue::WriteSettingsFile(dir + "/" + s.file_name, s.content);
      std::printf("%s: %s\n", s.file_name.c_str(), s.what.c_str());
    }
    std::printf(
        "stars %zu, additional stars %zu, deep-sky %zu, bodies %zu, cities %zu, "
        "outline points %zu\n",
        c.stars.size(), c.zstars.size(), c.deep_sky.size(), c.bodies.size(), c.cities.size(),
        c.outline.size());
    // Counts come from the built content, so they are printed before the catalogue file is
    // written.
    const catalogue::FilledFields n = catalogue::CountFilledFields(c);
    std::printf(
        "filled: star distances %d, luminosity classes %d, double-star separations %d, French "
        "star names %d; deep-sky class codes %d, deep-sky distances %d, cluster star counts %d, "
        "central or exciting star magnitudes %d, French deep-sky names %d\n",
        n.star_distances, n.luminosity_classes, n.separations, n.french_names, n.deep_sky_classes,
        n.deep_sky_distances, n.star_counts, n.further_magnitudes, n.french_deep_sky_names);
    catalogue::WriteCatalogueFile(dir + "/NOCTAR.DAT", c);
  } catch (const std::exception& e) {
    // Any failure, including one from the catalogue file itself, ends here with the program name
    // as prefix.
    std::fprintf(stderr, "noctar-catalogue: %s\n", e.what());
    return 1;
  }
  return 0;
}
