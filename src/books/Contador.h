#pragma once
// The accountants (TAB_CAD_CONTADOR) behind "SELECIONAR CONTADOR" and "CADASTRO DE CONTADOR":
// the list, one record read and saved, and the one "Usar" mark that the SPED Fiscal file names
// in record 0100. Marking one unmarks the others in the same statement, so two stations marking
// different accountants at once leave exactly one marked (the later one).
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class IMensagens;
class TDMPrincipal;

namespace Contador {

struct TContador {
    int iCodigo = 0; // 0: not saved yet
    QString sNome, sCpf, sCrc, sCnpj, sCep, sEnd, sNum, sCmpl, sBai, sTel, sFax, sEmail, sCodMun, sCid, sUsar;
    QDate dIni, dFim;
    QString sObs;
};

struct TLinhaLista {
    int iCodigo = 0;
    QString sNome;
    bool bUsar = false;
};

QList<TLinhaLista> Lista(const QSqlDatabase& db);
bool Le(const QSqlDatabase& db, int iCodigo, TContador& c);
int MaiorCodigo(const QSqlDatabase& db);
// The typed forms as stored: name and texts upper case, e-mail lower case, the masked numbers
// (CPF, CNPJ, CEP) as their digits.
TContador Normaliza(const TContador& c);
// Inserts (key from Incrementa) or updates; the key, or -1 with the error.
int Salva(TDMPrincipal& p, TContador& c, QString* sErro = nullptr);
// The "Usar" mark of one accountant; marking clears every other row's.
void MarcaUsar(const QSqlDatabase& db, int iCodigo, bool bUsar);

// The street a postal-code lookup found, without its leading street type: the street as found
// when its first word is no registered type.
QString RuaSemTipo(TDMPrincipal& p, const QString& sRua);
// The postal-code lookup of a record: asks before replacing a street or district already there;
// true when the address fields were filled (the municipality's code only when it is registered).
bool PesquisaCep(TDMPrincipal& p, IMensagens& msg, TContador& c);

} // namespace Contador
