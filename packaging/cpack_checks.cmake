# Read by cpack before it packs. The maintainer is the build's LR_MAINTAINER, else DEBFULLNAME and
# DEBEMAIL as the Debian tools read them; a package with none, or with an address that is not one,
# is refused with what to set.
if(NOT CPACK_PACKAGE_CONTACT AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(CPACK_PACKAGE_CONTACT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT CPACK_PACKAGE_CONTACT)
  message(FATAL_ERROR "the package needs a maintainer: configure with "
                      "-DLR_MAINTAINER=\"Full Name <address>\" (or set DEBFULLNAME and DEBEMAIL)")
endif()
if(NOT CPACK_PACKAGE_CONTACT MATCHES "^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ .]+>$")
  message(FATAL_ERROR "the maintainer \"${CPACK_PACKAGE_CONTACT}\" is not \"Full Name <name@example.org>\"")
endif()
