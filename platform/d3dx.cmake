# Texture files (stb), effects (glslang's HLSL front end and SPIRV-Cross) for the D3DX layer.
# glslang's own package configuration names a validator program that Debian does not ship,
# so its static libraries are linked by name.
set(TZP_GLSLANG_LIBS)
foreach(lib SPIRV glslang MachineIndependent OSDependent GenericCodeGen OGLCompiler HLSL
            glslang-default-resource-limits SPIRV-Tools-opt SPIRV-Tools)
  find_library(TZP_LIB_${lib} NAMES ${lib})
  if(TZP_LIB_${lib})
    list(APPEND TZP_GLSLANG_LIBS ${TZP_LIB_${lib}})
  endif()
endforeach()
find_library(TZP_LIB_SPIRV_CROSS_C NAMES spirv-cross-c-shared REQUIRED)
target_link_libraries(tzp PRIVATE stb -Wl,--start-group ${TZP_GLSLANG_LIBS} -Wl,--end-group ${TZP_LIB_SPIRV_CROSS_C})
# glslang is built without run-time type information: the sanitizer's virtual-pointer check
# would need it for glslang's classes.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/d3d9/tzp_d3dx_hlsl.cpp PROPERTIES COMPILE_OPTIONS "-fno-sanitize=vptr")
