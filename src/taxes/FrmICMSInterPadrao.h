#pragma once
// "CADASTRO DE ICMS INTER. PADRÃO": the interstate ICMS rate and the sharing percentage of each
// destination state in one grid ("UF de Destino" read-only); each choice from the two lists is
// stored at once. Rules: TIcmsInterPadrao (taxes/TabelasUF.h).
#include "taxes/TabelasUF.h"

#include <QAbstractTableModel>
#include <QDialog>

class TGradeCadastro;

class TModeloIcmsInter : public QAbstractTableModel {
    Q_OBJECT
public:
    TModeloIcmsInter(TDMPrincipal& principal, TIcmsInterPadrao& inter, QObject* pai);
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    // Column 1 takes a rate, column 2 a sharing percentage, as the lists give them (the number).
    bool setData(const QModelIndex& i, const QVariant& v, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    void Recarrega();

private:
    TDMPrincipal& m_p;
    TIcmsInterPadrao& m_inter;
};

class TFrmICMSInterPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmICMSInterPadrao(TDMPrincipal& principal, QWidget* parent = nullptr);

    TIcmsInterPadrao& Logica() { return m_inter; }
    TGradeCadastro* DBGrid1 = nullptr;
    TModeloIcmsInter* Modelo = nullptr;

public slots:
    void reject() override;

private:
    TDMPrincipal& m_p;
    TIcmsInterPadrao m_inter;
};
