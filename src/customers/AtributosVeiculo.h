#pragma once
// Vehicle attributes: colours, engines, fuels and transmissions (TAB_CAD_COR, TAB_CAD_MOTOR,
// TAB_CAD_COMBUSTIVEL, TAB_CAD_TRANSMISSAO), each a key and a name of 20 characters, kept in
// upper case and without repetitions. Customer vehicles and applications point to them by code.
#include <QList>
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

struct TDefAtributoVeiculo {
    QString sTabela;
    QString sChave;
    QString sNome;
    QString sAba;    // the tab of the register
    QString sTitulo; // the grid column
    QString sPalavra; // the word of the deletion's notices ("COR", "COMBUSTIVEL" ...)
};

namespace AtributosVeiculo {

// The four kinds, in the register's tab order.
const QList<TDefAtributoVeiculo>& Tipos();

// A register of one kind, with its guards: the name is required, upper-cased and not repeated.
std::unique_ptr<TCadastro> CriaCadastro(TDMPrincipal& principal, const TDefAtributoVeiculo& def);

// How many customer vehicles and applications use that code.
int ContaUso(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iCodigo);

// Deletes the register's current row after the question, refusing one in use. True when deleted.
// Throws TErroBanco.
bool Exclui(TCadastro& cadastro, const TDefAtributoVeiculo& def);

// The kind whose table and columns these are; null for any other names.
const TDefAtributoVeiculo* Tipo(const QString& sTabela, const QString& sCampo, const QString& sCampoCod);
// The kind's other rows (code and name) by name: where a code in use may go.
QList<std::pair<int, QString>> Outros(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iCodigo);
// "Transferir para.. e excluir": customer vehicles and applications pass from iDe to iPara and
// the row iDe goes, in one unit of work; the log line follows the commit. Throws TErroBanco.
void Transfere(TDMPrincipal& principal, const TDefAtributoVeiculo& def, int iDe, int iPara, const QString& sTipo,
               const QString& sDe, const QString& sPara);

} // namespace AtributosVeiculo
