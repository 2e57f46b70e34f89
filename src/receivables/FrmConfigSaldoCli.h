#pragma once
// "CONFIGURAÇÃO DE SALDOS DO CLIENTE": which documents count in a customer's open balance and in
// the overdue one. Each box applies its own row; a change not applied is dropped on closing.
#include "receivables/ConfigSaldoCli.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QPushButton;
class TDMPrincipal;

class TFrmConfigSaldoCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigSaldoCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    QMap<QString, QCheckBox*> Aberto;  // "ABE" row, by column
    QMap<QString, QCheckBox*> Atraso;  // "DEV" row: the payment kinds only
    QPushButton* btnSalvaAberto = nullptr;
    QPushButton* btnSalvaAtraso = nullptr;

public slots:
    void btnSalvaAbertoClick();
    void btnSalvaAtrasoClick();

private:
    void carrega(const QString& sTipo, const QMap<QString, QCheckBox*>& caixas, QPushButton* botao);
    void grava(const QString& sTipo, const QMap<QString, QCheckBox*>& caixas, QPushButton* botao);

    TDMPrincipal& m_p;
    TConfigSaldoCli m_logica;
};
