#pragma once
// "LEMBRETE DE ANIVERSARIANTES": the customers (and, by the settings, the staff) born in the chosen
// month or today, the greetings through the mailing window, the list to CSV, the customer
// register from a row, and the panel "CONFIGURAÇÕES" over the settings row. The work is
// TLembretes'.
#include "receivables/Lembretes.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QWidget;

class TFrmLmbAniver : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLmbAniver(TDMPrincipal& principal, QWidget* pai = nullptr);

    QComboBox* CmbMes = nullptr;   // the months, January first
    QCheckBox* ChkHoje = nullptr;  // "Mostrar apenas aniversariantes de hoje."
    QWidget* PnlLista = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *BtnSaudacoes = nullptr, *BtnCSV = nullptr, *BtnConfig = nullptr, *BtnInstrucoes = nullptr;
    QGroupBox* PnlConfig = nullptr; // "CONFIGURAÇÕES"
    QCheckBox *ChkCliIna = nullptr, *ChkFuncio = nullptr, *ChkFunDem = nullptr, *ChkAviIni = nullptr;
    QPushButton *BtnSalvarCfg = nullptr, *BtnFecharCfg = nullptr;

    // The server's date and time unless a test fixes another; read when the window shows.
    std::function<QDateTime()> Agora;

    void Filtra();
    const QList<TLembretes::TAniversariante>& Lista() const { return m_lista; }

public slots:
    void DBGrid1DblClick();
    void BtnSaudacoesClick();
    void BtnCSVClick();
    void BtnConfigClick();
    void BtnSalvarCfgClick();
    void BtnFecharCfgClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void abreConfig();
    void mostraConfig();
    void fechaConfig();
    bool gravaConfig();

    TDMPrincipal& m_p;
    TLembretes m_logica;
    TLembretes::TConfigAniver m_cfg;
    QDate m_hoje;
    bool m_mostrou = false;
    bool m_alterada = false; // a box of the settings was clicked since the row was read
    QList<TLembretes::TAniversariante> m_lista;
};
