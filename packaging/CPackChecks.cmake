# Read by cpack before it builds a package. A .deb's library dependencies come
# from dpkg-shlibdeps; without it CPack would make a package that installs
# and then cannot start, so stop and name what is missing instead.
if(CPACK_GENERATOR STREQUAL "DEB")
    # On the PATH, as dpkg's own tools find each other.
    find_program(TMDEMO_DPKG_SHLIBDEPS dpkg-shlibdeps NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    find_program(TMDEMO_FILE file NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
    if(NOT TMDEMO_DPKG_SHLIBDEPS OR NOT TMDEMO_FILE)
        message(FATAL_ERROR "A .deb needs dpkg-shlibdeps and file: install the Debian packages dpkg-dev and file "
                            "(sudo apt-get install dpkg-dev file) and run cpack again.")
    endif()
endif()
