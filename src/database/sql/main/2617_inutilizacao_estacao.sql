-- The station that asked a voiding of the tax authority, and so keeps its answer in its own folder
-- when the database could not take it in time: another station's repeat tells whom the protocol
-- waits for. A range recorded from the authority's "already voided" reply (no protocol in it) is
-- marked 'AP' (waiting for the protocol) until that station writes the answer it kept.
ALTER TABLE TAB_INUT_NFE ADD CM_EST_INUT VARCHAR(60);
