# The licence texts of the print engine (Poppler) and the libraries it relies
# on, copied from the Debian packages' copyright files into the resource
# folder beside the programs (share/brevane, where `third_party_licences`
# reads them). A package that is not installed is left out of the list.
set(BREVANE_LICENCE_FOLDER ${CMAKE_BINARY_DIR}/share/brevane/pdfium/licenses)
set(brevane_licence_packages
  poppler=libpoppler[0-9]* cairo=libcairo2 pixman=libpixman-1-0
  fontconfig=libfontconfig1 freetype=libfreetype6 glib=libglib2.0-0
  nss=libnss3 lcms2=liblcms2-2 libjpeg_turbo=libjpeg62-turbo
  openjpeg=libopenjp2-7 libpng=libpng16-16 libtiff=libtiff6 zlib=zlib1g)
file(MAKE_DIRECTORY ${BREVANE_LICENCE_FOLDER})
foreach(entry IN LISTS brevane_licence_packages)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 package)
  # Sonames change between releases (libpoppler126), hence the pattern.
  file(GLOB sources /usr/share/doc/${package}/copyright)
  if(sources)
    list(GET sources 0 source)
    configure_file(${source} ${BREVANE_LICENCE_FOLDER}/${name}.txt COPYONLY)
  endif()
endforeach()
