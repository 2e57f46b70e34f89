#pragma once
// "MOVIMENTAÇÃO DE SERVIÇO": how many times each service was performed on the service orders of
// a period and for how much, with the grand total, narrowed by description, status, type and
// class; "Imprimir" previews the same list (TFrmImpMovSv). The work is TMovSv's.
#include "services/MovSv.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDMPrincipal;
class TFrmCarreg;

class TFrmMovSv : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMovSv(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmMovSv() override;

    QDateEdit* datapickini = nullptr; // "De"
    QDateEdit* Datapickfim = nullptr; // "até"
    QLineEdit* Edtdescr = nullptr;
    QRadioButton* RadComeca = nullptr;
    QRadioButton* RadTem = nullptr;
    QCheckBox* ChkIncluiInat = nullptr;
    QComboBox* CmbTipoSv = nullptr;
    QComboBox* CmbClasse = nullptr;
    QLineEdit* EdtTotSai = nullptr;
    QPushButton* BtnPrintSaidas = nullptr;
    QTableWidget* DbgridSaidas = nullptr;

    bool bCarreg = false;
    TCentavos dTot;
    QString sDatAnt;

    TMovSv::TFiltro FiltroAtual() const;
    const QList<TMovSv::TLinha>& Linhas() const { return m_linhas; }

public slots:
    void Filtra();
    void BtnPrintSaidasClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fechaCarreg();
    void enchTipos();
    // A picker left with an inverted period: its notice and the date kept on entering it back.
    void verificaData(QDateEdit* d);

    TDMPrincipal& m_p;
    TMovSv m_logica;
    TFrmCarreg* m_carreg = nullptr;
    QList<TMovSv::TLinha> m_linhas;
    TMovSv::TFiltro m_listado; // what the list was built with: the print takes it, not the fields edited since
    bool m_mostrada = false;
};
