#pragma once
// The professional history (TFrmHistFun, "HISTÓRICO DO PROFISSIONAL") and its prints
// (TFrmDMImpHistFun, layouts ImpHistFun and ImpHistFunGrupo), without windows: the product and
// service lines of counter sales and service orders a professional took part in, with his
// commission on each, or every professional's ("TODOS"). Participation is read from the
// commission rows of the document (or of the very line), never from the line's own
// professional. One selection gives the list, its totals and the normal print.
#include "core/Dinheiro.h"
#include "reports/DadosRelatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class QWidget;
class TDMPrincipal;

class THistFun {
public:
    explicit THistFun(TDMPrincipal& principal) : m_p(principal) {}

    struct TFiltro {
        int iCodFun = 0; // 0: every professional
        QDate dataIni, dataFim;
        bool bSemPeriodo = false;
        bool bProd = true, bSv = true; // neither: both
        bool bAberto = false;          // also "EM ABERTO" and "CAIXA"
        bool bMaiorQZero = false;      // one professional: only commissions above 0
        bool bParticipDireta = false;  // one professional: the line itself, not its document
        bool bOcultaTerc = false;      // no outsourced service lines
        bool bLiquido = false;         // the totals add net values
        QString sDescricao;            // contained in the description
    };
    struct TLinha {
        qint64 iCodPk = -1, iCodPk2 = -1;
        QString sCodigo, sUnid, sDescricao, sFuncionario, sTipo, sProdSv, sPlaca, sVeiculo, sCliente;
        double dQtde = 0;
        TCentavos valUni, valTot, valLiq, totalPk;
        int iCodFun = 0;
        QDate data;
        int iNumero = 0;
        int iParticipou = 0;
        double dPercentual = 0;
        TCentavos reais, totalCms;
    };
    struct TLista {
        QList<TLinha> linhas; // by date, then number
        TCentavos totProd, totSv;
    };

    // The statement of the list and its bound values (description included).
    static QString Sql(const TFiltro& f, QVariantList& valores);
    TLista Filtra(TFiltro f) const;
    // Step 1 of every refresh: neither kind marked is both.
    static void NormalizaTipos(TFiltro& f);

    // The normal print's rows: the list's, with VALOR (unit value, or net ÷ quantity when net
    // values are chosen and the net value is above 0) and VecPlaca; "VENDA" shown "VD".
    static TDadosRelatorio DadosNormal(const TLista& l, bool bLiquido);

    // The detailed print of one professional: his documents' lines (sale items with their
    // gross value as net), and with bPagamentos one row per payment kind of each document,
    // summed over every invoice holding it. The description filter is not applied.
    TLista Agrupamento(TFiltro f, bool bPagamentos) const;
    static TDadosRelatorio DadosAgrupamento(const TLista& l);
    // "TOTAL EM DINHEIRO" ... per payment kind; empty for any other.
    static QString DescricaoPagamento(const QString& sTipo);

    // The prints, to a PDF at that path (".pdf" added once, the case kept); true when the file
    // is there. sFuncionario is the name shown ("TODOS" or his), the totals as the window shows.
    struct TImpressao {
        TFiltro filtro;
        QString sFuncionario;
        bool bNomeCli = false;
        bool bPagamentos = false;
    };
    bool GerarPDF(const TImpressao& imp, const QString& sCaminho, QString& erro) const;
    bool GerarPDFAgrup(const TImpressao& imp, const QString& sCaminho, QString& erro) const;
    bool Imprimir(const TImpressao& imp, QString& erro, QWidget* pai = nullptr) const;
    bool ImprimirAgrupamento(const TImpressao& imp, QString& erro, QWidget* pai = nullptr) const;

private:
    TLista le(const QString& sql, const QVariantList& v, bool bLiquido) const;
    TDMPrincipal& m_p;
};
