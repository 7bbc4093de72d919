# The twelve functions quorlin exports, and nothing else: what the export checks of the
# shared library (check_exports.cmake) and of the DLL (check_dll_exports.cmake) expect.
set(expected
  quorMatrixInversefv quorMatrixMultMMfv quorMatrixMultMV3fv quorMatrixMultMV4fv
  quorVertexCopy3dv quorVertexCopy3fv quorVertexCopy4dv quorVertexCopy4fv
  quorVertexNormalize3dv quorVertexNormalize3fv quorVertexNormalize4dv quorVertexNormalize4fv)
