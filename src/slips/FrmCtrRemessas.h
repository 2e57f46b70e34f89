#pragma once
// "CONTROLE DE REMESSAS DIÁRIAS DOS BOLETOS COM REGISTRO": the daily remittances by period ("De",
// "Até", "Mês", "Sem Período") and configuration ("TODAS" or one), each with its slips below it;
// "Gerar Remessa" (also the grid's pop-up "Gerar arquivo de remessa") writes the current
// remittance's file where the user picks; the slips' pop-up "Remover da remessa". Rules:
// TCtrRemessas.
#include "slips/CtrRemessas.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmCtrRemessas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrRemessas(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrRemessas Logica;
    QDateEdit* DateIni = nullptr;
    QDateEdit* DateFim = nullptr;
    QComboBox* CmbMes = nullptr;
    QCheckBox* ChkSemPeriodo = nullptr;
    QComboBox* CmbConfig = nullptr;
    QTableView* GridRemessas = nullptr;
    QTableView* GridBoletos = nullptr;
    QPushButton* BtnGerar = nullptr;
    // The path a test answers for the save dialog (empty: ask the user).
    QString sCaminhoRemessa;

    void Filtra();
    void MostraBoletos();
    void BtnGerarClick();
    void RemoverClick();
    int RemessaAtual() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_remessas = nullptr;
    QStandardItemModel* m_boletos = nullptr;
    bool m_iniciado = false;
};
