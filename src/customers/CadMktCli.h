#pragma once
// How customers came to know the shop ("Como nos conheceu?"): the origins of TAB_CAD_MKT that the
// customer's CM_COD_MKT points at, their register rules (TCadMktCli) and the count of customers
// per origin with its printed ranking (TRelatMktCli).
#include "reports/DadosRelatorio.h"
#include "ui/Cadastro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TCadMktCli {
public:
    explicit TCadMktCli(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }
    // "Excluir": refused while a customer has the origin; otherwise asked, deleted and reported.
    bool Exclui();

private:
    TCadastro m_cad;
};

struct TLinhaMktCli {
    QString sDescricao;
    int iResultado = 0;
};

class TRelatMktCli {
public:
    explicit TRelatMktCli(TDMPrincipal& principal);

    // The period over the customers' registration date, both days included; ignored by default.
    bool bIgnorarPeriodo = true;
    QDate dDe, dAte;

    // The period pickers' checks: a "De" after "Até" (or an "Até" before "De") is refused with
    // its notice and the date stays as it was.
    bool DefineDe(const QDate& d);
    bool DefineAte(const QDate& d);
    // The whole month in the year of "De".
    void DefineMes(int iMes);

    // Every origin with at least one customer in the period, fewest customers first.
    QList<TLinhaMktCli> Linhas();
    // Customers registered in the period (all of them when it is ignored), with or without origin.
    int ClientesCadastrados();
    // The ranking as the report prints it, with "periodo" and "clientes" as parameters.
    bool GeraPDF(const QString& sCaminho);
    bool Visualiza(class QWidget* pai);
    QString Erro() const { return m_erro; }

private:
    void prepara(class TRelatorio& r);
    TDMPrincipal& m_p;
    QString m_erro;
};
