-- The customer balances and the block checks read the unsettled payments of a few kinds out of
-- the whole history: indexed by the kind of a payment not settled (none for a settled one), so
-- they read the open tenth instead of every payment of those kinds. TCliBloq's condition on the
-- payments is this expression, as written here.
CREATE INDEX TAB_PGT_VND_TIPO_ABERTO ON TAB_PGT_VND COMPUTED BY (IIF(CM_BAX_PGT = 'S', NULL, CM_TIP_PGT));
