-- Each user's favourites: launcher buttons (TAB_CAD_BTN) on the "Favoritos" tab, in order.
-- CM_COD_USR -1 is the built-in user, whose strip is the default while no user is registered.
CREATE TABLE TAB_HOT_BAR (
  CM_COD_HOT INTEGER NOT NULL PRIMARY KEY,
  CM_COD_BTN INTEGER,
  CM_COD_USR INTEGER,
  CM_ORD_EM INTEGER
);
CREATE INDEX IX_TAB_HOT_BAR_USR ON TAB_HOT_BAR (CM_COD_USR, CM_ORD_EM);
