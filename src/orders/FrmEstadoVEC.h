#pragma once
// "ESTADO DO VEICULO": the state the order's vehicle arrived in, shown with the order's customer
// and vehicle, saved as the order's one row, and printed for the customer to sign. The opener (the
// order window, after saving the order) sets iCodOs and the walk-in budget window also
// sNomeAvulso. A closed order shows its state and refuses every change.
#include "orders/EstadoVec.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

class TFrmEstadoVEC : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(QString sNomeAvulso MEMBER sNomeAvulso)
public:
    explicit TFrmEstadoVEC(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOs = 0;
    QString sNomeAvulso; // the walk-in budget's customer name, for its print

    // "  CLIENTE  ", read only
    QLineEdit *EdtNome = nullptr, *EdtVeiculo = nullptr, *EdtPlaca = nullptr, *EdtAno = nullptr, *EdtCombVec = nullptr,
              *EdtCor = nullptr, *EdtDocumento = nullptr, *EdtRgIe = nullptr, *EdtTelefones = nullptr;
    // "  VEÍCULO  "
    QComboBox* CmbTipo = nullptr;
    QLineEdit* EdtKm = nullptr;
    QComboBox* CmbCombustivel = nullptr;
    QLineEdit *EdtLatEsq = nullptr, *EdtLatDir = nullptr, *EdtFrente = nullptr, *EdtTraseira = nullptr, *EdtSuperior = nullptr,
              *EdtInterno = nullptr, *EdtPneus = nullptr;
    QTextEdit* MemoObs = nullptr;
    QPushButton* BtnSalvar = nullptr;   // "&Salvar"
    QPushButton* BtnImprimir = nullptr; // "&Imprimir"

    // What the fields hold now.
    TEstadoVec::TEstado Editado() const;
    bool Pendente() const; // a new row or a change not saved

public slots:
    void FormShow();
    bool BtnSalvarClick();
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void mostra(const TEstadoVec::TEstado& e);
    void mudou();
    bool podeFechar();

    TDMPrincipal& m_p;
    TEstadoVec::TEstado m_salvo;
    bool m_novo = false;   // no row yet: the mileage copied counts as a change
    bool m_aberta = false; // the order's state was read
    bool m_carregando = false;
    bool m_fechada = false; // a closed order
    bool m_fechando = false;
    bool m_mostrada = false;
    bool m_avulso = false;
};
