#pragma once
// The professional report (TFrmRelatProf, "RELATÓRIO DO PROFISSIONAL") and its print
// (TFrmDMRelatProf, layout RelatProf), without windows: for one professional and period, the
// counted orders and sales he earned commissions on, his commissions by kind, advances, absences,
// time bank and loan instalments, and the summary boxes. The orders and sales and their
// commission rows are read once; the list, the summary by kind, the counts and the commission
// total all come from those rows.
#include "core/Dinheiro.h"
#include "staff/BancoHoras.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TRelatProf {
public:
    explicit TRelatProf(TDMPrincipal& principal);

    int iCodFun = -1;
    QDate dataIni, dataFim;
    bool bIncluiZero = false; // "Incluir comissão = R$ 0,00"
    bool bSobreValor = false; // the columns show CM_SOBRE_VALOR instead of CM_TOT_CMS

    // "FATURADA, CARTEIRA, QUITADA e EM ABERTO" or "FATURADA, CARTEIRA e QUITADA", from
    // CM_PROF_ABERTO as read when made (CarregaQuery reads it again).
    QString Situacoes() const;
    void CarregaQuery();

    // A commission kind's label in the summary.
    static QString Rotulo(const QString& sTipo);

    struct TDocumento {
        QString sTipo; // "OS" or "VENDA"
        int iNumero = 0;
        QString sCliente, sVeiculo;
        QDate data;
        TCentavos peca, svs, subtot, desconto, total;
        int iCod = -1;
        // By kind: the measure's sum over his rows of the document.
        QMap<QString, TCentavos> porTipo;
        int iParticipou = 0;
        TCentavos geral; // always the commission
        TCentavos Coluna(const QString& sKind) const { return porTipo.value(sKind); }
    };
    struct TResumo {
        QString sTipo, sRotulo;
        TCentavos totCms, sobreValor;
    };
    struct TParcela {
        int iCodParcela = -1;
        QDate data;
        TCentavos valor;
        QString sStatus, sTipo;
        QDate dataEmprest;
        TCentavos valorEmprest;
    };
    struct TValeLinha {
        QDate data;
        TCentavos valor;
        QString sEspecie, sPagoPor, sConta;
    };
    struct TDados {
        QList<TDocumento> documentos; // by date, then kind
        QList<TResumo> comissoes;     // by label
        int iQtdOs = 0, iQtdVnd = 0;
        TCentavos totalOs, totalVnd, totalCms;
        QList<TValeLinha> vales; // advances whose account exists
        TCentavos totalVales;    // every advance of the period
        TFaltas::TPeriodo faltas;
        TBancoHoras::TPeriodo horas;
        QList<TParcela> parcelas; // newest first
        TCentavos totalDescontar, emprestado, aPagar;
    };
    TDados Filtra() const;

private:
    void documentos(TDados& d) const;
    TDMPrincipal& m_p;
    bool m_bProfAberto = false;
};

// The print: the sections and commission kinds chosen, the boxes' texts as shown.
class TFrmDMRelatProf {
public:
    explicit TFrmDMRelatProf(TDMPrincipal& principal) : m_p(principal) {}

    int iCodfun = -1;
    QDate Dataini, DataFim;
    QString sComissoes, sVales, sFaltas, sHoras, sEmprestimos;
    bool bDetalhes = true, bResumo = true, bVales = true, bFaltas = true, bBancoHoras = true, bDescEmprest = true;
    bool bTotal = true, bTotProd = true, bTotSv = true, bSobreValor = false;
    QStringList tiposMarcados; // "PROD" ... the kinds marked "Inc." in the summary
    bool bIncluiZero = false;
    bool bMedidaSobreValor = false; // the window's radio choice, for the list's columns

    bool Imprimir(QWidget* pai = nullptr);
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QString m_erro;
};
