#pragma once
// "CONTROLE DE RECORRENCIAS": the repeating entries, filtered by repetition code ("FILTRO"), and
// "Excluir" (also a double click). TCtrRecorrencia does the work.
#include <QDialog>

#include <memory>

class QButtonGroup;
class QPushButton;
class QTableWidget;
class TCtrRecorrencia;
class TDMPrincipal;

class TFrmCtrRecorrencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrRecorrencia(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrRecorrencia() override;
    TCtrRecorrencia& Controle() { return *m_ctr; }

    QButtonGroup* RadFiltro = nullptr; // "Todos" (id 0), "Semanal" ... "Anual"
    QTableWidget* GrdRecorrencias = nullptr;
    QPushButton* BtnExcluir = nullptr;

public slots:
    void Filtra();
    void BtnExcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TCtrRecorrencia> m_ctr;
};
