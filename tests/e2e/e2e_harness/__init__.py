"""The pieces of the end-to-end harness, one concern each; vantorel_e2e re-exports them."""
