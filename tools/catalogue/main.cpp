// Builds the sky atlas's catalogue data file and installation file from public data.
//   noctar-catalogue OUTPUT_DIR D3_CELESTIAL_DATA_DIR WORLD_ATLAS_DIR
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

#include "tools/catalogue/build.h"
#include "tools/catalogue/settings_files.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR D3_CELESTIAL_DATA_DIR WORLD_ATLAS_DIR\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  catalogue::SourcePaths p;
  const QString kstars = "/usr/share/kstars";
  p.stars = kstars + "/stars.dat";
  p.deep_sky = kstars + "/OpenNGC.kscat";
  p.asteroids = kstars + "/asteroids.dat";
  p.comets = kstars + "/comets.dat";
  p.cities = "/usr/share/libtimezonemap/ui/cities15000.txt";
  p.d3_data = QString::fromLocal8Bit(argv[2]);
  p.land = QString::fromLocal8Bit(argv[3]) + "/land-110m.json";
  try {
    QDir().mkpath(out);
    QDir(out).mkpath("INFOS");
    QDir(out).mkpath("AIDE");
    catalogue::CatalogueContent c = catalogue::BuildContent(p);
    const std::string dir = QDir(out).absolutePath().toStdString();
    catalogue::WriteCatalogueFile(dir + "/NOCTAR.DAT", c);
    catalogue::WriteInstallationFile(dir + "/NOCTAR.INS", c, "NOCTAR.DAT");
    for (const catalogue::NamedSettings& s : catalogue::DeliveredSettings()) {
      catalogue::WriteSettingsFile(dir + "/" + s.file_name, s.content);
      std::printf("%s: %s\n", s.file_name.c_str(), s.what.c_str());
    }
    std::printf(
        "stars %zu, additional stars %zu, deep-sky %zu, bodies %zu, cities %zu, "
        "outline points %zu\n",
        c.stars.size(), c.zstars.size(), c.deep_sky.size(), c.bodies.size(), c.cities.size(),
        c.outline.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "noctar-catalogue: %s\n", e.what());
    return 1;
  }
  return 0;
}
