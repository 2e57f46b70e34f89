#pragma once
// The name of a finance row's party (whom it is received from or paid to), as a column of a
// statement over TAB_CONTAS or TAB_RECORRENCIA under alias sAlias: by CM_TIP_ORIG_DEST, each read
// by its own key column. Only ledger rows name a cash register ("CAIXA", bCaixa).
#include <QString>

namespace OrigemDestino {

QString NomeSql(const QString& sAlias, bool bCaixa);

} // namespace OrigemDestino
