# Checks the contact address shown on the main screen and gives it as a C++ string
# literal body: printable ASCII only, at most 25 characters (the room the footer has).
function(trebolix_check_contact_address address out_escaped)
  string(LENGTH "${address}" length)
  if(length GREATER 25)
    message(FATAL_ERROR "TREBOLIX_CONTACT_ADDRESS is ${length} characters long; "
                        "the main screen has room for 25.")
  endif()
  if(NOT address MATCHES "^[ -~]*$")
    message(FATAL_ERROR "TREBOLIX_CONTACT_ADDRESS may hold printable ASCII characters only "
                        "(codes 32 to 126).")
  endif()
  string(REPLACE "\\" "\\\\" escaped "${address}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  set(${out_escaped} "${escaped}" PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DADDRESS=... -P ContactAddress.cmake) it only checks the value.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  trebolix_check_contact_address("${ADDRESS}" escaped)
  message(STATUS "contact address accepted: \"${escaped}\"")
endif()
