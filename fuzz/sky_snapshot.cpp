/*
 * Parts lists each global block and table of the sky model, together with two closures that copy
 * it to and from a byte string. A SkySnapshot takes every part when it is built. Restore writes
 * the parts back in list order, and FirstDifference compares the live bytes with the kept ones. A
 * table is kept as its raw record storage followed by its count and capacity.
 */
#include "fuzz/sky_snapshot.h"

#include <cstring>
#include <functional>

#include "skyatlas/model/sky_model.h"

namespace fuzzing {

namespace {

using namespace noctar;

template <class T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T>
void FromBytes(T& value, const std::string& bytes) {
  std::memcpy(&value, bytes.data(), sizeof value);
}
template <class Record>
std::string TableBytes(const RecordTable<Record>& t) {
  std::string s(reinterpret_cast<const char*>(t.records.data()), t.records.size() * sizeof(Record));
  return s + Bytes(t.count) + Bytes(t.capacity);
}
// Copies back as many record bytes as the table holds now, so the table must still have the size
// it had when the snapshot was taken.
template <class Record>
void TableFromBytes(RecordTable<Record>& t, const std::string& bytes) {
  const size_t records = t.records.size() * sizeof(Record);
  std::memcpy(static_cast<void*>(t.records.data()), bytes.data(), records);
  std::memcpy(&t.count, bytes.data() + records, sizeof t.count);
  std::memcpy(&t.capacity, bytes.data() + records + sizeof t.count, sizeof t.capacity);
}

struct Part {
  const char* name;
  std::function<std::string()> take;
  std::function<void(const std::string&)> put;
};

template <class T>
Part Block(const char* name, T& value) {
  return {name, [&value] { return Bytes(value); },
          [&value](const std::string& b) { FromBytes(value, b); }};
}
template <class Record>
Part Table(const char* name, RecordTable<Record>& table) {
  return {name, [&table] { return TableBytes(table); },
          [&table](const std::string& b) { TableFromBytes(table, b); }};
}

// Built once. The closures hold references to the globals, so each take reads the live state, and
// the list order pairs each entry with the same index in parts_.
const std::vector<Part>& Parts() {
  static const std::vector<Part> parts = {
      Block("CurrentChart", CurrentChart),
      Block("StoredChart", StoredChart),
      Block("ObserverPlace", ObserverPlace),
      Block("CurrentTime", CurrentTime),
      Block("CurrentDisplayOptions", CurrentDisplayOptions),
      Block("CurrentMiscSettings", CurrentMiscSettings),
      Block("FontSlots", FontSlots),
      Block("JupiterMoons", JupiterMoons),
      Block("HorizonTable", HorizonTable),
      Block("TrajectoryGroups", TrajectoryTable.groups),
      Table("StarTable", StarTable),
      Table("DeepSkyTable", DeepSkyTable),
      Table("ZStarTable", ZStarTable),
      Table("ConstellationTable", ConstellationTable),
      Block("FiguresValid", ConstellationTable.figuresValid),
      Table("BodyTable", BodyTable),
      Table("CityTable", CityTable),
      Table("TrajectoryTable", TrajectoryTable),
      Table("EarthOutline", EarthOutline),
  };
  return parts;
}

}  // namespace

SkySnapshot::SkySnapshot() {
  for (const Part& p : Parts()) parts_.emplace_back(p.name, p.take());
}

void SkySnapshot::Restore() const {
  for (size_t i = 0; i < Parts().size(); ++i) Parts()[i].put(parts_[i].second);
}

// Returns the name of the first part in list order whose bytes differ, taking each part afresh.
std::string SkySnapshot::FirstDifference() const {
  for (size_t i = 0; i < Parts().size(); ++i)
    if (Parts()[i].take() != parts_[i].second) return parts_[i].first;
  return {};
}

}  // namespace fuzzing
