# Runs one fuzzer for a bounded time over a fresh working copy of its seeds.
# -D: FUZZER (binary), SEEDS (committed corpus), WORK (working corpus, recreated),
#     ARTIFACTS (where failing inputs go), SECONDS, MAX_LEN. VANTOREL_FUZZ_SECONDS in the
#     environment shortens the run (make check's short fuzzing); the test's time limit
#     stays the one SECONDS allows.
if(DEFINED ENV{VANTOREL_FUZZ_SECONDS} AND "$ENV{VANTOREL_FUZZ_SECONDS}" LESS SECONDS)
  set(SECONDS $ENV{VANTOREL_FUZZ_SECONDS})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${ARTIFACTS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK})

execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=5 -rss_limit_mb=2048
          -max_len=${MAX_LEN} -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/ ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${ARTIFACTS}/. "
                      "Reproduce with: ${FUZZER} ${ARTIFACTS}/<file>")
endif()
