-- The feedback a user sends on one of their rebate applications ("jianglishenqing_fankuitijiao"):
-- one per application, a new one replacing it; fankui_type 1 while it is being verified.
CREATE TABLE rebate_feedbacks (
    apply_id INTEGER PRIMARY KEY,
    uid INTEGER NOT NULL,
    game_type INTEGER NOT NULL DEFAULT 0,
    fankui_shuoming TEXT NOT NULL,
    fankui_email TEXT NOT NULL,
    fankui_type INTEGER NOT NULL DEFAULT 1,
    addtime INTEGER NOT NULL
);
