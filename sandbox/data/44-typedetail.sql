-- The per-type detail pages' fields of a game record: whether the game installs through the
-- signed edition ("is_preson_sign") and how many account listings it has on the trading
-- market ("goods_count", the trade tab's badge).
ALTER TABLE game_details ADD COLUMN is_preson_sign INTEGER NOT NULL DEFAULT 0;
ALTER TABLE game_details ADD COLUMN goods_count INTEGER NOT NULL DEFAULT 0;

UPDATE game_details SET goods_count = 12 WHERE gameid = 201;
UPDATE game_details SET goods_count = 3 WHERE gameid = 301;
