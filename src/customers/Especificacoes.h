#pragma once
// Vehicle specifications: colours, engines, fuels and transmissions (TAB_CAD_COR, TAB_CAD_MOTOR,
// TAB_CAD_COMBUSTIVEL, TAB_CAD_TRANSMISSAO), each a key and a name of 20 characters, kept in
// upper case and without repetitions. Customer vehicles and applications point to them by code.
#include <QList>
#include <QString>

#include <memory>

class TCadastro;
class TDMPrincipal;

struct TDefEspecificacao {
    QString sTabela;
    QString sChave;
    QString sNome;
    QString sAba;    // the tab of the register
    QString sTitulo; // the grid column
};

namespace Especificacoes {

// The four kinds, in the register's tab order.
const QList<TDefEspecificacao>& Tipos();

// A register of one kind, with its guards: the name is required, upper-cased and not repeated.
std::unique_ptr<TCadastro> CriaCadastro(TDMPrincipal& principal, const TDefEspecificacao& def);

// How many customer vehicles and applications use that code.
int ContaUso(TDMPrincipal& principal, const TDefEspecificacao& def, int iCodigo);

// Deletes the register's current row after the question, refusing one in use. True when deleted.
// Throws TErroBanco.
bool Exclui(TCadastro& cadastro, const TDefEspecificacao& def);

} // namespace Especificacoes
