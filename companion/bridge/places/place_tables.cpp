/*
 * Places three CSV files in the program's read-only data and hands each out as a view. The
 * assembler copies the bytes in between a start and an end symbol, and the accessors turn each
 * pair into a pointer and a length. The views own nothing and stay valid for the whole run.
 */
#include "companion/bridge/places/place_tables.h"

// ZEPHLOW_BRIDGE_DATA_DIR comes from the build: companion/bridge/places/data.
#define ZEPHLOW_EMBED(symbol, file)                 \
  __asm__(                                          \
      ".pushsection .rodata\n"                      \
      ".global " #symbol                            \
      "_start\n"                                    \
      ".balign 16\n" #symbol                        \
      "_start:\n"                                   \
      ".incbin \"" ZEPHLOW_BRIDGE_DATA_DIR "/" file \
      "\"\n"                                        \
      ".global " #symbol "_end\n" #symbol           \
      "_end:\n"                                     \
      ".byte 0\n"                                   \
      ".popsection\n")

// The assembler opens these files, so a changed CSV takes effect only when this source is built
// again, and #include dependency scanning does not list it.
ZEPHLOW_EMBED(zephlow_us_catalogue_places, "us-catalogue-places.csv");
ZEPHLOW_EMBED(zephlow_foreign_stations, "foreign-stations.csv");
ZEPHLOW_EMBED(zephlow_us_zip_places, "us-zip-places.csv");

extern "C" {
// These names must match the macro's symbol plus "_start" or "_end". They are arrays because the
// symbol itself is the address; a pointer declaration would read the table's first bytes as an
// address.
extern const char zephlow_us_catalogue_places_start[];
extern const char zephlow_us_catalogue_places_end[];
extern const char zephlow_foreign_stations_start[];
extern const char zephlow_foreign_stations_end[];
extern const char zephlow_us_zip_places_start[];
extern const char zephlow_us_zip_places_end[];
}

namespace zephlow::companion::bridge {
namespace {

// The end symbol sits just past the file's last byte, before the zero the macro adds, so that zero
// is not part of the view.
std::string_view Between(const char* start, const char* end) {
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

}  // namespace

std::string_view UsCataloguePlacesCsv() {
  return Between(zephlow_us_catalogue_places_start,
                 zephlow_us_catalogue_places_end);
}

std::string_view ForeignStationsCsv() {
  return Between(zephlow_foreign_stations_start, zephlow_foreign_stations_end);
}

std::string_view UsZipPlacesCsv() {
  return Between(zephlow_us_zip_places_start, zephlow_us_zip_places_end);
}

}  // namespace zephlow::companion::bridge
