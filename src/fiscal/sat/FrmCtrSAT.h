#pragma once
// "CONTROLE DE SAT CF-e": the CF-e of a period and situation ("Todos", "Emitidos", "Cancelados",
// "Preparados") with their total, "Imprimir CF-e", "Cancelar  último CF-e", "Configurações" and
// "Fechar"; a double click opens the CF-e in its preparation window. Rules: TCtrSAT.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmCtrSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrSAT(TDMPrincipal& principal, QWidget* parent = nullptr);

    QDateEdit *EdtDe = nullptr, *EdtAte = nullptr;
    QComboBox* CmbSituacao = nullptr;
    QLineEdit* EdtDestinatario = nullptr;
    QLabel* LblTotal = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnCancelar = nullptr, *BtnConfiguracoes = nullptr, *BtnFechar = nullptr;

    void Filtra();
    int CodSelecionado() const; // the selected row's CF-e, -1 for none

public slots:
    void BtnImprimirClick();
    void BtnCancelarClick();
    void BtnConfiguracoesClick();
    void GridDblClick();

private:
    TDMPrincipal& m_p;
    QList<int> m_chaves;
};
