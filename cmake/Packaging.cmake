# make package: the Debian package quorrin_VERSION_ARCH.deb, of everything `cmake --install`
# installs, under /usr, binaries stripped.

# data/changelog's newest entry is the package's version, and its date the release date that
# data/ gives the manual pages.
find_program(DPKG_PARSECHANGELOG_PROGRAM dpkg-parsechangelog REQUIRED)
foreach(field Version Timestamp)
  execute_process(
    COMMAND ${DPKG_PARSECHANGELOG_PROGRAM} -l ${PROJECT_SOURCE_DIR}/data/changelog -S ${field}
    OUTPUT_VARIABLE changelog_${field} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog)
if(NOT changelog_Version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog's newest entry is ${changelog_Version}, the project is ${PROJECT_VERSION}")
endif()
set(QUORRIN_RELEASE_TIMESTAMP ${changelog_Timestamp})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Quorrin developers <quorrin@users.noreply.localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[estimate the full cost of buying a car in mainland China
Quorrin browses a car catalogue served over HTTP (brand, series, model, with
the model's guide price, picture and specifications) and computes what buying
the chosen car costs: purchase tax, number-plate fee, vehicle and vessel tax,
compulsory traffic insurance, commercial insurance premiums and the landing
total, outright or on a loan. Its user interface is in Chinese.

The package includes quorrin-catalogue, a local car-data service over a
SQLite catalogue, with a sample catalogue (sample data, not a price list), and
a systemd unit for it that is not enabled by default.

Quorrin 从车型库中选择品牌、车系和车型，显示厂商指导价、图片和参数，
并计算在中国大陆全款或贷款购车的购置税、上牌费、车船使用税、交强险、
商业保险和落地价。软件包附带本地车型数据服务 quorrin-catalogue 和示例
车型库（示例数据，不是报价）。]])

# dpkg-shlibdeps finds every library the binaries link. libcurl is loaded at the first request
# instead (web/curl_library.cpp), so it is named here: 7.85.0 brought CURLOPT_PROTOCOLS_STR. Qt
# draws the window's icon, an SVG, through the icon engine plugin of libqt6svg6, which nothing links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0), libqt6svg6")
# The window's faces: any Chinese font will do, these are the ones it asks for by name.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei, fonts-arphic-ukai")

set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/data/debian/postinst
  ${PROJECT_SOURCE_DIR}/data/debian/prerm
  ${PROJECT_SOURCE_DIR}/data/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
