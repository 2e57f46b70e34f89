#pragma once
// The payment picker of the closing differences: the day's payments of one kind by value, with
// "Marcado", "Valor", "Parcela", "Data", "Bom para" and "Informações", the sum of the marked ones
// ("TOTAL MARCADO") and "Concluído", which hands the marked keys not yet in the adjustments back
// in sCodPgtsSel ("12;15;") and closes with OK. Rules: TDifCaixa.
#include "cash/DifCaixa.h"
#include "cash/FrmSelMarcados.h"

class TFrmSelPgts : public TFrmSelMarcados {
    Q_OBJECT
    Q_PROPERTY(int iCodCxa MEMBER iCodCxa)
    Q_PROPERTY(int iCodDiaCxa MEMBER iCodDiaCxa)
    Q_PROPERTY(QString sTipoPgt MEMBER sTipoPgt)
public:
    explicit TFrmSelPgts(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    QString sTipoPgt;
    QString sCodPgtsSel; // the choice: each key followed by ";"

    QTableWidget* GrdPgts = nullptr;
    QLabel* LblTotalMarcado = nullptr;

    // The caption of a kind.
    static QString Titulo(const QString& sTipo);

protected:
    void FormShow() override;
    void Concluido() override;

private:
    QList<TPgtDia> m_pgts;
};
