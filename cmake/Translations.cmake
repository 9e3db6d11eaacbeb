# The program's translations, one catalogue of the domain "tarnel" a language (po/<lang>.po),
# for the window's texts and the sentences the layers below it make. Each is compiled to
# <build>/locale/<lang>/LC_MESSAGES/tarnel.mo, where the program run from the build tree finds
# it, and installed under <prefix>/share/locale.
#
# The target tarnel_pot writes the template po/tarnel.pot from every text the sources mark
# (_() and wxPLURAL in the window, wxTRANSLATE in its tables, Translated() and ToTranslate() below it) and merges
# it into each catalogue, so that a translator sees the texts that are new or changed.
include(GNUInstallDirs)
find_program(TARNEL_MSGFMT msgfmt REQUIRED)
find_program(TARNEL_XGETTEXT xgettext)
find_program(TARNEL_MSGMERGE msgmerge)

set(TARNEL_LANGUAGES de es fr)
set(TARNEL_CATALOGUES)
foreach(language ${TARNEL_LANGUAGES})
  set(folder ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES)
  set(source ${PROJECT_SOURCE_DIR}/po/${language}.po)
  add_custom_command(
    OUTPUT ${folder}/tarnel.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${TARNEL_MSGFMT} --check -o ${folder}/tarnel.mo ${source}
    DEPENDS ${source}
    COMMENT "Compiling the ${language} catalogue")
  list(APPEND TARNEL_CATALOGUES ${folder}/tarnel.mo)
  install(FILES ${folder}/tarnel.mo DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${language}/LC_MESSAGES)
endforeach()
add_custom_target(tarnel_translations ALL DEPENDS ${TARNEL_CATALOGUES})

if(TARNEL_XGETTEXT AND TARNEL_MSGMERGE)
  set(template ${PROJECT_SOURCE_DIR}/po/tarnel.pot)
  set(merges)
  foreach(language ${TARNEL_LANGUAGES})
    list(APPEND merges COMMAND ${TARNEL_MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
         ${PROJECT_SOURCE_DIR}/po/${language}.po ${template})
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.hpp)
  list(SORT sources)
  add_custom_target(tarnel_pot
    COMMAND ${TARNEL_XGETTEXT} --from-code=UTF-8 --language=C++ --c++ --package-name=tarnel
            --keyword=_ --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE --keyword=Translated --keyword=ToTranslate
            --keyword=wxGETTEXT_IN_CONTEXT:1c,2 --add-comments=TRANSLATORS: --sort-by-file
            -o ${template} ${sources}
    ${merges}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
endif()
