# Writes the listing of a package folder: every file under it, one relative path a line, sorted
# (the game looks files up in it where the file system cannot answer, as inside a phone's app).
#   cmake -DDIR=<folder> -DOUT=<listing> -P package-manifest.cmake
file(GLOB_RECURSE files RELATIVE ${DIR} LIST_DIRECTORIES false ${DIR}/*)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
get_filename_component(out_name ${OUT} NAME)
list(REMOVE_ITEM files ${out_name})
list(SORT files)
list(JOIN files "\n" text)
file(WRITE ${OUT}.tmp "${text}\n")
file(RENAME ${OUT}.tmp ${OUT})
