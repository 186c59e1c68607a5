# The compiled-in font table: the installed Bitstream Vera faces (Serif, SansSerif, Monospaced)
# and the DSEG7 Classic faces ("Digital"), turned into a C++ source by tools/font_table.
#   embed_fonts(TARGET) adds the generated source to the target.
# EMBEDDED_FONT_LICENSES lists the packages' copyright files, which the bundle carries.
set(VERA_DIR /usr/share/fonts/truetype/ttf-bitstream-vera)
set(DSEG_DIR /usr/share/fonts/truetype/dseg)
# family, style bits, file; the lookup walks the rows in this order.
set(EMBEDDED_FONT_ROWS
  Digital 0 ${DSEG_DIR}/DSEG7Classic-Regular.ttf
  Digital 1 ${DSEG_DIR}/DSEG7Classic-Bold.ttf
  Digital 3 ${DSEG_DIR}/DSEG7Classic-BoldItalic.ttf
  Digital 2 ${DSEG_DIR}/DSEG7Classic-Italic.ttf
  Monospaced 0 ${VERA_DIR}/VeraMono.ttf
  Monospaced 1 ${VERA_DIR}/VeraMoBd.ttf
  Monospaced 3 ${VERA_DIR}/VeraMoBI.ttf
  Monospaced 2 ${VERA_DIR}/VeraMoIt.ttf
  SansSerif 0 ${VERA_DIR}/Vera.ttf
  SansSerif 1 ${VERA_DIR}/VeraBd.ttf
  SansSerif 3 ${VERA_DIR}/VeraBI.ttf
  SansSerif 2 ${VERA_DIR}/VeraIt.ttf
  Serif 0 ${VERA_DIR}/VeraSe.ttf
  Serif 1 ${VERA_DIR}/VeraSeBd.ttf)
set(EMBEDDED_FONT_LICENSES
  /usr/share/doc/ttf-bitstream-vera/copyright
  /usr/share/doc/fonts-dseg/copyright
  CACHE INTERNAL "Licence texts of the compiled-in fonts")

set(font_files "")
set(index 0)
foreach(item ${EMBEDDED_FONT_ROWS})
  math(EXPR column "${index} % 3")
  if(column EQUAL 2)
    if(NOT EXISTS ${item})
      message(FATAL_ERROR "Font file ${item} is missing: install ttf-bitstream-vera and fonts-dseg (scripts/setup.sh)")
    endif()
    list(APPEND font_files ${item})
  endif()
  math(EXPR index "${index} + 1")
endforeach()
foreach(license ${EMBEDDED_FONT_LICENSES})
  if(NOT EXISTS ${license})
    message(FATAL_ERROR "Licence text ${license} is missing: install ttf-bitstream-vera and fonts-dseg (scripts/setup.sh)")
  endif()
endforeach()

add_executable(font_table ${PROJECT_SOURCE_DIR}/tools/font_table.cpp)

function(embed_fonts target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedFaces.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND font_table ${output} ${EMBEDDED_FONT_ROWS}
    DEPENDS font_table ${font_files}
    COMMENT "Embedding the font files"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # The generated source includes the table's private header.
  set_source_files_properties(${output} PROPERTIES
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/src/ui/graphics)
endfunction()
