#pragma once
// "DADOS PARA AR CONDICIONADO": the air-conditioning measurements of one service order or budget,
// typed in ten boxes. The opener sets icodOS (the document's CM_COD_OS) and shows it modally;
// closing (Esc, the close box) asks whether to save what was typed. The row and its rules are
// TArcond's.
#include "services/Arcond.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class TLigacoesCadastro;

class TFrmArcond : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int icodOS MEMBER icodOS)
public:
    explicit TFrmArcond(TDMPrincipal& principal, QWidget* parent = nullptr);

    int icodOS = 0;
    TArcond Arcond;

    // The box of each measurement, by its column (TArcond::Medidas).
    QLineEdit* Edit(const QString& sCampo) const { return m_edits.value(sCampo); }

public slots:
    void reject() override; // Esc and the close box

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    TLigacoesCadastro* m_lig = nullptr;
    QHash<QString, QLineEdit*> m_edits;
    bool m_abriu = false;
};
