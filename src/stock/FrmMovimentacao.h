#pragma once
// "MOVIMENTAÇÃO DE PRODUTOS": entries and exits of a period per product with their totals, the
// details of one product and the two printed lists (the rules are Movimentacao's). Gathering
// runs only from "Exibir movimentação": any change of a filter covers the lists with the note.
#include "stock/Movimentacao.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDMPrincipal;
class TEditData;

class TFrmMovimentacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovimentacao(TDMPrincipal& principal, QWidget* pai = nullptr);

    TEditData *EdtInicio = nullptr, *EdtTermino = nullptr;
    QComboBox *CmbGrupo = nullptr, *CmbSubGrupo = nullptr, *CmbFabricante = nullptr;
    QLineEdit *EdtDescricao = nullptr, *EdtCodigos = nullptr;
    QRadioButton *RadTem = nullptr, *RadComeca = nullptr;
    QComboBox *CmbMostrarEnt = nullptr, *CmbMostrarSai = nullptr, *CmbBase = nullptr;
    QTableWidget *GrdEntradas = nullptr, *GrdSaidas = nullptr, *GrdDetEnt = nullptr, *GrdDetSai = nullptr;
    QLabel *LblTotEnt = nullptr, *LblTotSai = nullptr, *LblQtdEnt = nullptr, *LblQtdSai = nullptr;
    QFrame* PnlAviso = nullptr;
    QPushButton *BtnExibir = nullptr, *BtnImpEnt = nullptr, *BtnImpSai = nullptr, *BtnCsvEnt = nullptr, *BtnCsvSai = nullptr;
    QCheckBox *ChkInfAdicionais = nullptr, *ChkImpAplicacao = nullptr;

    void BtnExibirClick();
    Movimentacao::TFiltro Filtro() const;
    const Movimentacao::TLista& ListaEntradas() const { return m_entradas; }
    const Movimentacao::TLista& ListaSaidas() const { return m_saidas; }

protected:
    void done(int r) override;

private:
    void mudou();
    void confereDatas(TEditData* mudada);
    void mostra(QTableWidget* grade, const Movimentacao::TLista& lista);
    void detalhesEntrada();
    void detalhesSaida();
    void imprime(bool bEntradas);
    TDMPrincipal& m_p;
    Movimentacao::TLista m_entradas, m_saidas;
    Movimentacao::TFiltro m_filtro;
    QDate m_inicioAnt, m_terminoAnt;
    bool m_carregando = false;
};
