# cmake -DFOLDER=DIR -P fresh_folder.cmake: empties DIR, making it when missing.
# Each short fuzz run starts from its seeds alone, so its length stays bounded.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
