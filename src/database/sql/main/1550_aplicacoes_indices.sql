-- The finder asks, product by product, whether one of its vehicle applications fits the vehicle
-- chosen, and the register lists and removes a product's applications: both by the product. The
-- finder counts the rows of a maker and model (or of every maker or model) by the two together.
CREATE INDEX IDX_APLICACAO_EST ON TAB_APLICACAO (CM_COD_EST);
CREATE INDEX IDX_APLICACAO_MONT_MOD ON TAB_APLICACAO (CM_COD_MONTADORA, CM_COD_MODELO);
