#pragma once
// The print of the service movements listing ("MOVIMENTAÇÃO DE SERVIÇOS"): the company's trade
// name, the period, the total and the type and class chosen, then one line per listed service,
// read by the listing's own statement.
#include "services/MovSv.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;
class TDMPrincipal;

class TFrmImpMovSv {
public:
    explicit TFrmImpMovSv(TDMPrincipal& principal) : m_p(principal) {}

    QDate dataIni, dataFim;
    TCentavos total;
    QString sTipo, sClasse;

    // QryMovSv: the listing's rows.
    void Abre(const TMovSv::TConsulta& consulta);
    const QList<QVariantMap>& Linhas() const { return m_linhas; }
    bool Visualiza(QWidget* pai = nullptr);
    bool SalvarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool emite(const std::function<bool(class TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QList<QVariantMap> m_linhas;
    QString m_erro;
};
