# cmake -DSQLITE3=<sqlite3> -DSQL_FILES=<file>|<file>... -DOUT=<db file> -P build_db.cmake
# Builds one SQLite database from the .sql files given, in file-name order.
# The database is written beside its final name and renamed over it at the
# end, so a failed build never leaves a half-built database in place.
string(REPLACE "|" ";" _sql "${SQL_FILES}")
list(SORT _sql)
set(_tmp "${OUT}.tmp")
file(REMOVE "${_tmp}")
get_filename_component(_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
foreach(f IN LISTS _sql)
  execute_process(COMMAND ${SQLITE3} -bail "${_tmp}" ".read '${f}'"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err)
    file(REMOVE "${_tmp}")
    message(FATAL_ERROR "building ${OUT}: ${f}: ${err}")
  endif()
endforeach()
# A write-ahead log left beside the old database (a program that ended
# without closing it) would be replayed into the new one and spoil it.
file(REMOVE "${OUT}-wal" "${OUT}-shm")
file(RENAME "${_tmp}" "${OUT}")
