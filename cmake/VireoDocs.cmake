# The HTML reference, built from the public headers by the `docs` target
# where Doxygen (and Python, for the header filter) is installed. The
# headers' plain // comments are their documentation: header_filter.py
# hands them to Doxygen as such. A public name left undocumented fails the
# target, so the reference covers everything a program can use.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT DOXYGEN_FOUND OR NOT Python3_Interpreter_FOUND)
  return()
endif()

set(DOXYGEN_PROJECT_NAME "Vireo")
set(DOXYGEN_PROJECT_NUMBER ${PROJECT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "A message-driven window system, the Tabula multi-column list and Ferry drag and drop")
set(DOXYGEN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
set(DOXYGEN_INPUT_FILTER "${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/reference/header_filter.py")
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/tabula/include
    ${PROJECT_SOURCE_DIR}/ferry/include)
set(DOXYGEN_STRIP_FROM_INC_PATH ${DOXYGEN_STRIP_FROM_PATH})
set(DOXYGEN_DISTRIBUTE_GROUP_DOC YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
set(DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)
set(DOXYGEN_WARN_NO_PARAMDOC NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_GENERATE_TREEVIEW YES)
set(DOXYGEN_SORT_MEMBER_DOCS NO)
set(DOXYGEN_HIDE_UNDOC_RELATIONS YES)
# The tag types of the handles are names only.
set(DOXYGEN_EXCLUDE_SYMBOLS "*Tag")

doxygen_add_docs(docs
  ${PROJECT_SOURCE_DIR}/docs/reference/groups.dox
  ${PROJECT_SOURCE_DIR}/platform/include/vireo.h
  ${PROJECT_SOURCE_DIR}/platform/include/vireo
  ${PROJECT_SOURCE_DIR}/platform/include/vireo_automation.h
  ${PROJECT_SOURCE_DIR}/tabula/include/tabula.h
  ${PROJECT_SOURCE_DIR}/ferry/include/ferry.h
  COMMENT "HTML reference into ${CMAKE_BINARY_DIR}/docs/html")
