/*
 * Keeps the configuration as last saved apart from the widgets that show it, with flags that tell
 * loading, filling and editing apart.
 */
#pragma once
// "IMPRESSORA BEMATECH": one Bematech configuration (iCodMP, -1 for a new one) with its
// communication and print tests, which run on the saved row.
#include "devices/ConfigsBematech.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDMPrincipal;

class TFrmConfigBematech : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodMP MEMBER iCodMP)
public:
    TFrmConfigBematech(TDMPrincipal& principal, QWidget* parent = nullptr);
    // Set by the opener before the first show; a value of zero or less loads nothing. After a
    // successful save it holds the code of the saved row.
    int iCodMP = -1;

    QLineEdit* EdtNome = nullptr;
    QComboBox* CmbModelo = nullptr;
    QComboBox* CmbPorta = nullptr;
    QSpinBox* EdtBobina = nullptr;
    QSpinBox* EdtPulaLinhas = nullptr;
    QComboBox* CmbModeloBarra = nullptr;
    QSpinBox* EdtAltura = nullptr;
    QSpinBox* EdtMargem = nullptr;
    QComboBox* CmbLargura = nullptr;
    QComboBox* CmbCaracteres = nullptr;
    QCheckBox* ChkNegrito = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnTesteComunicacao = nullptr;
    QPushButton* BtnTesteImpressao = nullptr;

    // The row as the fields hold it.
    TCfgImpMp Atual() const;
    bool Editando() const { return m_editando; }

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnTesteComunicacaoClick();
    void BtnTesteImpressaoClick();
    void reject() override;

protected:
    void showEvent(class QShowEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    void abre();
    void mostra(const TCfgImpMp& cfg);
    void editando(bool b);
    TDMPrincipal& m_p;
    // The row as last loaded or saved. The tests use it and Cancelar restores it.
    TCfgImpMp m_cfg;
    // Set by the first show, so the row is loaded once.
    bool m_aberto = false;
    // True while there are unsaved changes or the configuration is new; it blocks closing.
    bool m_editando = false;
    // True while mostra() writes to the fields, whose change signals are then ignored.
    bool m_preenchendo = false;
};
