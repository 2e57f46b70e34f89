#pragma once
// "RELATÓRIO MARKETING CLIENTES": customers per origin in a period of registration, as a ranking
// grid "RANK", a pie chart "Quantidade de clientes X marketing" and the count of customers
// registered; the ranking prints through the report layer. The work is TRelatMktCli's.
#include "customers/CadMktCli.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TEditData;

// A pie with one slice per row, labelled with its description and share.
class TGraficoPizza : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoPizza(QWidget* parent = nullptr);
    void DefineTitulo(const QString& s) { m_titulo = s; update(); }
    void DefineFatias(const QList<TLinhaMktCli>& fatias) { m_fatias = fatias; update(); }
    const QList<TLinhaMktCli>& Fatias() const { return m_fatias; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_titulo;
    QList<TLinhaMktCli> m_fatias;
};

class TFrmRelatMktCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatMktCli(TDMPrincipal& principal, QWidget* parent = nullptr);
    TRelatMktCli& Relatorio() { return m_rel; }

    QComboBox* CmbMes = nullptr;
    TEditData* DtpDe = nullptr;
    TEditData* DtpAte = nullptr;
    QCheckBox* ChkIgnorar = nullptr;
    QTableView* GridRank = nullptr;
    QStandardItemModel* ModRank = nullptr;
    TGraficoPizza* Grafico = nullptr;
    QLabel* LblCliCad = nullptr;
    QPushButton* BtnImprimir = nullptr;

public slots:
    void CmbMesChange();
    void DtpDeChange();
    void DtpAteChange();
    void ChkIgnorarClick();
    void BtnImprimirClick();
    void Atualiza();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void mostraDatas();
    TDMPrincipal& m_p;
    TRelatMktCli m_rel;
    bool m_preenchendo = false;
};
