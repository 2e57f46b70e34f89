#pragma once
// The independent reckoning of the slip rules (tests/fixtures/boletos/febraban.py): one answer
// per command, in order.
#include <QStringList>

QStringList Febraban(const QStringList& comandos);
