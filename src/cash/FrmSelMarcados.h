#pragma once
// The frame of the closing's pickers (TFrmSelPgts, TFrmSelEnviosCarteira): the register
// ("CAIXA"), a grid whose first column "Marcado" is a check box, the sum of the marked rows after
// every change, "Desmarcar todos" ("0,00") and "Concluído"; a one-shot timer brings the picker to
// the front once shown. A picker fills the rows and says what "Concluído" does.
#include "core/Dinheiro.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelMarcados : public QDialog {
    Q_OBJECT
public:
    QLineEdit* EdtCaixa = nullptr;
    QPushButton* BtnDesmarcar = nullptr;
    QPushButton* BtnConcluido = nullptr;

public slots:
    void SomaMarcados();
    void BtnDesmarcarClick();

protected:
    // sGrade and sTotal name the grid and the sum; colunas follow "Marcado".
    TFrmSelMarcados(TDMPrincipal& principal, QWidget* parent, const char* sGrade, const QStringList& colunas,
                    const QString& sRotuloTotal, const char* sTotal);
    void showEvent(QShowEvent* e) override;
    virtual void FormShow() = 0;
    virtual void Concluido() = 0;
    // The rows (their texts after the mark) and what each adds to the sum, in cents; none marked.
    void Preenche(const QList<QStringList>& linhas, const QList<TCentavos>& valores);
    QList<int> Marcadas() const;

    QTableWidget* m_grade = nullptr;
    QLabel* m_total = nullptr;
    TDMPrincipal& m_p;

private:
    QList<TCentavos> m_valores;
};
