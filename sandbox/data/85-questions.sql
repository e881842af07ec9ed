-- Questions players ask about a game, their answers, likes of answers, and invitations to answer.
-- status: 0 open, 1 solved by its asker; can_solve: the asker may mark it solved;
-- verify_status: -1 refused, 0 waiting, 1 passed.
CREATE TABLE questions (
    qid INTEGER PRIMARY KEY AUTOINCREMENT,
    gameid INTEGER NOT NULL,
    uid INTEGER NOT NULL,
    content TEXT NOT NULL,
    add_time INTEGER NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    can_solve INTEGER NOT NULL DEFAULT 0,
    verify_status INTEGER NOT NULL DEFAULT 1,
    reward_integral INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX questions_game ON questions (gameid, add_time);
CREATE INDEX questions_user ON questions (uid, add_time);

CREATE TABLE answers (
    aid INTEGER PRIMARY KEY AUTOINCREMENT,
    qid INTEGER NOT NULL,
    uid INTEGER NOT NULL,
    content TEXT NOT NULL,
    add_time INTEGER NOT NULL,
    like_count INTEGER NOT NULL DEFAULT 0,
    verify_status INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX answers_question ON answers (qid, add_time);
CREATE INDEX answers_user ON answers (uid, add_time);

-- One like per user and answer.
CREATE TABLE answer_likes (
    uid INTEGER NOT NULL,
    aid INTEGER NOT NULL,
    PRIMARY KEY (uid, aid)
);

-- The questions a user is invited to answer.
CREATE TABLE question_invites (
    uid INTEGER NOT NULL,
    qid INTEGER NOT NULL,
    invited INTEGER NOT NULL,
    PRIMARY KEY (uid, qid)
);
