#pragma once
// "LISTA DE VERIFICAÇÃO": the verification check list of one natural-gas job (ListVerifc.h),
// opened from the GNV window with the job's key in the property iCodGnv. The job's list is
// edited when it has one, otherwise a new one starts with the job's vehicle and plate.
#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmListVerifc : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodGnv MEMBER iCodGnv)
public:
    TFrmListVerifc(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodGnv = 0;

    const QVariantMap& Lista() const { return m_lista; }
    bool EmEdicao() const { return m_bEdicao; }
    // The item's controls by its stem: the "A" and "R" boxes and the observation.
    QCheckBox* CaixaA(const QString& sStem) const { return m_a.value(sStem); }
    QCheckBox* CaixaR(const QString& sStem) const { return m_r.value(sStem); }
    QLineEdit* Observacao(const QString& sStem) const { return m_obs.value(sStem); }

    QLineEdit* EdtVeiculo = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    QPlainTextEdit* MemObs = nullptr;
    QCheckBox* ChkVazio = nullptr;
    QPushButton* BtnImprimir = nullptr;

public slots:
    void BtnImprimirClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    void abre();
    void mostra();
    void le();
    bool salva();

    TDMPrincipal& m_p;
    QVariantMap m_lista;
    bool m_bEdicao = false;
    bool m_bAberta = false;
    bool m_carregando = false;
    QHash<QString, QCheckBox*> m_a, m_r;
    QHash<QString, QLineEdit*> m_obs;
};
