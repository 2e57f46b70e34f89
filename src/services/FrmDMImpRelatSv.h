#pragma once
// "Impressão - Relatório de Serviços": the listing of catalogue services ("RELATÓRIO DE
// SERVIÇOS") the services report window asks for, with each service's type, class and value (a
// service priced by the minute is worth its duration times its class's value per minute), and
// optionally its application text under it.
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class QWidget;
class TDMPrincipal;
class TRelatorio;

// The services to list: a statement of this program's own with its values bound, never text
// from outside; only its factories make one.
class TConsultaRelatSv {
public:
    // The services of that type and that class (0 or less: any).
    static TConsultaRelatSv PorTipoEClasse(int iCodTip, int iCodCla);
    // The services report's selection: the type by its description (empty: any; one no longer
    // there stands for the key 0), the class 1 to 5 (0: any), the inactive ("IN") ones only when
    // asked for; by name.
    static TConsultaRelatSv DoRelatorio(const QString& sTipo, int iCodCla, bool bInativos);
    const QString& Sql() const { return m_sql; }
    const QVariantList& Valores() const { return m_valores; }

private:
    TConsultaRelatSv() = default;
    QString m_sql;
    QVariantList m_valores;
};

class TFrmDMImpRelatSv {
public:
    explicit TFrmDMImpRelatSv(TDMPrincipal& principal);

    bool bAplicacao = false; // each service's application text under it
    QString sTipoSv;         // "lblTipoSv": the text of the caller's type choice
    QString sClasseSv;       // "lblClasseSv": the text of its class choice

    // QrySv: the services, each with "Tipo", "Classe" and "Valor" worked out ("CM_DES_CLA": the
    // class's letter whatever the pricing).
    void AbreServicos(const TConsultaRelatSv& consulta);
    const QList<QVariantMap>& Servicos() const { return m_servicos; }

    bool imprimir(QWidget* pai = nullptr);
    // To that path as given (".PDF" appended when it does not end in ".pdf").
    bool SalvarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }
    // The layout used: the service band is taller with the application text.
    QString Layout() const;

private:
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QString m_erro;
    QList<QVariantMap> m_servicos;
};
