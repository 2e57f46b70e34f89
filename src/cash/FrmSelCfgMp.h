#pragma once
// "SELECIONAR CONFIGURAÇÃO BEMATECH": the replacement of a Bematech configuration being deleted,
// chosen among the others (iCodMp is left out); the choice comes back in iSelecionada, -1 when
// the window closed without one.
#include <QDialog>

#include <QList>

class QPushButton;
class QTableWidget;
class TDMPrincipal;
struct TCfgImpMp;

// The grid of Bematech configurations of the list and of this window: "Configuração" and "Porta",
// the key in the first column's data; ConfigBematechAtual is the current row's key, -1 without one.
QTableWidget* CriaGradeConfigsBematech(QWidget* pai);
void PreencheGradeConfigsBematech(QTableWidget* grade, const QList<TCfgImpMp>& lista);
int ConfigBematechAtual(const QTableWidget* grade);

class TFrmSelCfgMp : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodMp MEMBER iCodMp)
    Q_PROPERTY(int iSelecionada MEMBER iSelecionada)
public:
    TFrmSelCfgMp(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodMp = -1;
    int iSelecionada = -1;

    QTableWidget* DbGridConfigs = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    void BtnSelecionarClick();
    void Carrega();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_carregado = false;
};
