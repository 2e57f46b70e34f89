#pragma once
// "PREVISÃO DE ENTREGA": the orders and budgets still in the shop that have a forecast delivery
// date, in forecast order, for a month or a period (or for any date), opened by a double click,
// printed, saved as a PDF or as a CSV of the grid.
#include "orders/FrmListaVeiculos.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;

class TFrmPrevisaoEntrega : public TFrmListaVeiculos {
    Q_OBJECT
public:
    explicit TFrmPrevisaoEntrega(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbMes = nullptr;
    QDateEdit* datapickini = nullptr;
    QDateEdit* Datapickfim = nullptr;
    QCheckBox* ChkSemPeriodo = nullptr;

    void Filtra() override;
    // The period of the opening: this month up to `hoje` (the server's date when the window opens).
    void DefinePeriodoInicial(const QDate& hoje);
    // "Mês" closed on month iMes (1 to 12): that whole month, in the year of "De".
    void MesEscolhido(int iMes);
    // "De" or "Até" left with a new date: checked against the other one, kept or put back.
    void DeAlterado();
    void AteAlterado();
    void ImprimirClick();
    bool SalvarPDFClick();
    // The CSV of the grid at that path; with an empty path the save dialog asks for it.
    bool SalvarCSVClick(const QString& sArquivo = QString());

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preparaModulo(class TFrmDMPrevisaoEntrega& dm);
    // A picker left with a new date: kept when "De" is not after "Até", otherwise sAviso and back.
    void periodoAlterado(QDateEdit* editado, QDate& anterior, const QString& sAviso);
    QDate m_deAnt, m_ateAnt; // the dates each picker had before the user changed it
};
