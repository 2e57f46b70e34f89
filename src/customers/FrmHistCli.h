#pragma once
// "HISTÓRICO POR CLIENTE": one customer's closed service orders and counter sales of a period,
// which of them already carry an NF-e, and one NF-e prepared for the marked ones ("Prepara Doc.
// Danfe"). The list and the source list are THistCli's (customers/HistCli.h); the NF-e window is
// the fiscal side's, opened by class name.
#include "customers/HistCli.h"

#include <QAbstractTableModel>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class TGrupoPeriodo;

// The grid's rows; the column "Marcadas" shows each row's mark.
class TModeloHistCli : public QAbstractTableModel {
public:
    enum TColuna { Tipo, Numero, DataEnt, DataSai, Total, Vec, Placa, CodPK, CodDanfe, CodRepre, NumNFe, NFe, Representante,
                   Selected, kColunas };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : kColunas; }
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

    void Define(QList<TLinhaHistCli> linhas);
    const QList<TLinhaHistCli>& Linhas() const { return m_linhas; }
    // The marks, in the order they were made ("Marcar todas": the grid's order).
    void Marca(int iLinha);
    void MarcaTodas();
    void DesmarcaTodas();
    bool Marcada(int iLinha) const { return m_marcas.contains(iLinha); }
    QList<TLinhaHistCli> Marcadas() const;

private:
    void mudouMarcas();
    QList<TLinhaHistCli> m_linhas;
    QList<int> m_marcas;
};

class TFrmHistCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHistCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    const TFiltroHistCli& Filtro() const { return m_filtro; }

    // ---- the customer ----
    QLineEdit* EdtNomeCli = nullptr;
    QLineEdit* EdtCnpjCli = nullptr;
    QLineEdit* EdtFantasia = nullptr;
    QToolButton* BtnLocCli = nullptr;
    QTimer* TimerLocCli = nullptr;
    // ---- "MOSTRAR" ----
    QCheckBox* ChkOS = nullptr;
    QRadioButton* RdbEntrada = nullptr;
    QRadioButton* RdbSaida = nullptr;
    QCheckBox* ChkVendas = nullptr;
    QCheckBox* ChkEmAberto = nullptr;
    // ---- NF-e ----
    QRadioButton* RdbComNFe = nullptr;
    QRadioButton* RdbSemNFe = nullptr;
    QRadioButton* RdbTodasNFe = nullptr;
    // ---- period ----
    TGrupoPeriodo* Periodo = nullptr;
    // ---- the list ----
    QTableView* DbGridHist = nullptr;
    TModeloHistCli* QryHist = nullptr;
    QPushButton* BtnMarcarTodas = nullptr;
    QPushButton* BtnDesmarcarTodas = nullptr;
    QPushButton* BtnPrepDocDanfe = nullptr;
    QPushButton* BtnAjuda = nullptr;

public slots:
    void BtnLocCliClick();
    void FiltroClick();
    // An accepted period (month chosen, picker left): the filter takes it and the list follows.
    void PeriodoMudou();
    void DbGridHistTitleClick(int iColuna);
    void DbGridHistCellClick(const QModelIndex& i);
    void BtnMarcarTodasClick();
    void BtnDesmarcarTodasClick();
    void BtnPrepDocDanfeClick();
    // The list again from the database, the marks cleared.
    void Atualiza();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaCliente(int iCodCli);
    TDMPrincipal& m_p;
    TFiltroHistCli m_filtro;
    bool m_aberta = false;
};
