# Names the game's large files by their content and writes the lists the page and its service
# worker read:
#   files.json  what page.js downloads itself, each with its size (so the loading bar shows the
#               whole download from the start) and the name it has on the server, and the parts
#               of the game's data in the order it loads them, each with its screens (PARTS, the
#               parts.json web/Parts.py wrote);
#   sw.js       the service worker (sw.js.in) with the files to keep for offline play; it changes
#               whenever a file does, so that browsers fetch the new game in the background.
#   cmake -DSITE=DIR -DSOURCE=DIR "-DHASHED=a;b" "-DKEPT=c;d" -DPARTS=FILE -P FileList.cmake
# A hashed name never changes its content: a server may let browsers keep it for a year.
file(READ "${PARTS}" parts)
string(JSON count LENGTH "${parts}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON part_file GET "${parts}" ${i} file)
  list(APPEND HASHED "${part_file}")
endforeach()
# The data of earlier builds, in one package with its loader, and parts no screen has now.
file(GLOB old "${SITE}/petalpress.data*" "${SITE}/petalpress.????????????????.data*" "${SITE}/petalpress-data.*js*"
     "${SITE}/petalpress-*.data*")
foreach(o ${old})
  get_filename_component(n "${o}" NAME)
  string(REGEX REPLACE "(\\.[0-9a-f]{16})?\\.data(\\.br|\\.gz)?$" ".data" n "${n}")
  list(FIND HASHED "${n}" known)
  if(known LESS 0)
    file(REMOVE "${o}")
  endif()
endforeach()
set(entries "")
set(urls "")
foreach(name ${HASHED})
  file(SHA256 "${SITE}/${name}" sum)
  string(SUBSTRING "${sum}" 0 16 short)
  string(REGEX REPLACE "^(.*)(\\.[^.]+)$" "\\1.${short}\\2" hashed "${name}")
  string(REGEX REPLACE "^(.*)(\\.[^.]+)$" "\\1" stem "${name}")
  string(REGEX REPLACE "^(.*)(\\.[^.]+)$" "\\2" ext "${name}")
  # Earlier builds' copies (and their compressed copies) go: only the current one is served.
  file(GLOB old "${SITE}/${stem}.????????????????${ext}" "${SITE}/${stem}.????????????????${ext}.br"
       "${SITE}/${stem}.????????????????${ext}.gz")
  foreach(o ${old})
    if(NOT o MATCHES "/${hashed}(\\.br|\\.gz)?$")
      file(REMOVE "${o}")
    endif()
  endforeach()
  if(NOT EXISTS "${SITE}/${hashed}")
    file(COPY_FILE "${SITE}/${name}" "${SITE}/${hashed}")
  endif()
  file(SIZE "${SITE}/${name}" bytes)
  list(APPEND entries "    \"${name}\": {\"url\": \"${hashed}\", \"bytes\": ${bytes}}")
  list(APPEND urls "  '${hashed}'")
endforeach()
list(JOIN entries ",\n" body)
# The version: every file the worker keeps, by content.
set(all "${body}")
foreach(name ${KEPT})
  list(APPEND urls "  '${name}'")
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND all " ${name}:${sum}")
endforeach()
string(STRIP "${parts}" parts)
file(WRITE "${SITE}/files.json.part" "{\n  \"files\": {\n${body}\n  },\n  \"parts\": ${parts}\n}\n")
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN urls ",\n" url_list)
file(READ "${SOURCE}/sw.js.in" worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "${url_list}" worker "${worker}")
file(WRITE "${SITE}/sw.js.part" "${worker}")
file(RENAME "${SITE}/files.json.part" "${SITE}/files.json")
file(RENAME "${SITE}/sw.js.part" "${SITE}/sw.js")
