-- The finder asks, product by product, whether one of its vehicle applications fits the vehicle
-- chosen, and the register lists and removes a product's applications: both by the product.
CREATE INDEX IDX_APLICACAO_EST ON TAB_APLICACAO (CM_COD_EST);
CREATE INDEX IDX_APLICACAO_MONTADORA ON TAB_APLICACAO (CM_COD_MONTADORA);
