#pragma once
// "ENTRADAS E SAÍDAS DE PRODUTOS": every entry (TAB_ITE_NF) and every exit (HIST_SAI_TOT) of one
// product, with their totals, the deletion of the rows typed by hand, and the buttons to the
// manual entry and exit windows. "PRODUTO RESERVADO" (TFrmProdReserv): the open counter sales
// that hold the product reserved.
#include "core/Dinheiro.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;
class TEditData;

// The window's work without widgets.
class TEntradasSaidas {
public:
    explicit TEntradasSaidas(TDMPrincipal& principal);

    enum class TNotas { Todas, ComNota, SemNota };                          // "Mostrando:" of entries
    enum class TMeio { Todas, OrdensServico, Vendas, Manuais, Devolucoes }; // "Mostrando:" of exits

    struct TFiltro {
        int iCodEst = -1;
        bool bSemFiltro = false; // no period
        QDate inicio, termino;
        TNotas notas = TNotas::Todas;
        TMeio meio = TMeio::Todas;
    };

    struct TEntrada {
        int iCodIte = -1;
        bool bComNota = false;
        QString nrEntrada; // the invoice number, "S/ NF" without one
        QDate data;
        double qtd = 0;
        TCentavos valorCompra, valorTotal;
        QString fornecedor, obs;
    };
    struct TSaida {
        QString num, prov, obs, cliente, tabela;
        QDate data;
        double qtd = 0;
        TCentavos valorUni, valorTot, valorLiq;
        int iCodTab = -1;
        TCentavos Desconto() const { return valorTot - valorLiq; }
    };
    struct TTotais {
        double entradas = 0, saidas = 0;      // quantities
        TCentavos comprasCent, vendasCent;
    };

    // Sort clauses, by the title of the column clicked; any other title gives the default.
    static QString OrdemEntradas(const QString& titulo);
    static QString OrdemSaidas(const QString& titulo);

    QList<TEntrada> Entradas(const TFiltro& f, const QString& ordem, TTotais& totais);
    QList<TSaida> Saidas(const TFiltro& f, const QString& ordem, TTotais& totais);

    // Deletes a row typed by hand after the checks and the question of the window; true when a
    // row went (the lists must be read again). Null is an empty list.
    bool ExcluiEntrada(const TEntrada* e);
    bool ExcluiSaida(const TSaida* s);

private:
    TDMPrincipal& m_p;
};

class TFrmEntradasSaidas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    explicit TFrmEntradasSaidas(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1; // the product shown; set by the opener, changed by the product finder

    QLabel *lblDescricao = nullptr, *lblCodLoja = nullptr, *lblCodFab = nullptr, *lblCodBarras = nullptr,
           *lblUnidade = nullptr, *lblFabricante = nullptr;
    QToolButton* ImgPesqProd = nullptr; // the product finder
    TEditData* edtInicio = nullptr;     // "Início"
    TEditData* edtTermino = nullptr;    // "Término"
    QCheckBox* ChkSemFiltro = nullptr;  // "Sem filtro"
    QLabel *lblEntradas = nullptr, *lblSaidas = nullptr, *lblCompras = nullptr, *lblVendas = nullptr;
    QTableView* GrdEntradas = nullptr;
    QTableView* GrdSaidas = nullptr;
    QStandardItemModel* QryEntradas = nullptr;
    QStandardItemModel* QrySaidas = nullptr;
    QComboBox* CmbNotas = nullptr; // "Mostrando:" of entries
    QComboBox* CmbMeio = nullptr;  // "Mostrando:" of exits
    QPushButton* BtnEntrada = nullptr; // "Lançar &entrada sem NF"
    QPushButton* BtnSaida = nullptr;   // "Lançar &saída (manual)"
    QCheckBox* ChkCliente = nullptr;   // "Mostrar Nome do Cliente"
    QPushButton* BtnCsvEntradas = nullptr;
    QPushButton* BtnCsvSaidas = nullptr;

    enum { ColCliente = 2 }; // the exits' "Cliente" column

public slots:
    void Lista();
    void ExcluirEntradaClick();
    void ExcluirSaidaClick();
    void BtnEntradaClick();
    void BtnSaidaClick();
    void ImgPesqProdClick();
    void ChkClienteClick();
    void OrdenaEntradas(int coluna);
    void OrdenaSaidas(int coluna);
    // The note of what the window shows, a second after opening while CM_INF_ES is "True".
    void NotaInformacao();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaProduto();
    void mudouData(TEditData* editada, QDate& anterior);
    TEntradasSaidas::TFiltro filtro() const;

    TDMPrincipal& m_p;
    TEntradasSaidas m_logica;
    QList<TEntradasSaidas::TEntrada> m_entradas;
    QList<TEntradasSaidas::TSaida> m_saidas;
    QString m_ordemEntradas, m_ordemSaidas;
    QDate m_inicio, m_termino; // the dates as last accepted, to go back to
    bool m_aberta = false;
};

class TFrmProdReserv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
public:
    explicit TFrmProdReserv(TDMPrincipal& principal, QWidget* pai = nullptr);
    int iCodEst = -1;
    QTableView* GrdReservas = nullptr;
    QStandardItemModel* QryReservas = nullptr;
    QPushButton* BtnOK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_aberta = false;
};
