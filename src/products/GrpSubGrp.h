#pragma once
// Product groups (TAB_GRP_PROD) and the subgroups of each group (TAB_SUB_GRP): the rules of
// "CADASTRO DE GRUPOS/SUB-GRUPOS". Descriptions are stored normalised (without the characters
// LimpaString removes, without accents, in capitals); a group's description is unique among
// groups, a subgroup's within its group. Subgroups can be copied from one group and pasted into
// another. Products (TAB_CAD_PROD) keep CM_COD_GRP/CM_COD_SUB, cleared when those are deleted.
#include "ui/Cadastro.h"

#include <QObject>
#include <QString>

class TDMPrincipal;

namespace GrpSubGrp {
// The stored form of a description: "Peças-Motor" gives "PECASMOTOR".
QString Normaliza(const QString& sTexto);
} // namespace GrpSubGrp

class TGrpSubGrp : public QObject {
    Q_OBJECT
public:
    explicit TGrpSubGrp(TDMPrincipal& principal, QObject* parent = nullptr);

    TCadastro& Grupos() { return m_grp; }
    TCadastro& Subgrupos() { return m_sub; }

    int iCodGrp = -1;      // the group whose subgroups were copied; -1 for none
    bool bColando = false; // a paste is running

    // iCodGrp := -1; both lists read, the subgroups of the first group.
    void Abre();
    // The subgroups of the current group (none while the group is a new row).
    void AbreSubgrupos();
    // Makes that group row current, saving a pending subgroup first; false when a save was refused.
    bool PosicionaGrupo(int linha);

    bool NovoGrupo();    // only while the groups are at rest
    bool NovoSubgrupo(); // only while both lists are at rest and a stored group is current
    bool SalvaGrupo();   // reopens the subgroups after the post
    bool SalvaSubgrupo();

    // Asks, then deletes the group's subgroups, clears the group from its products and deletes
    // the group, all in one transaction. Forgets a copy. True when deleted.
    bool ExcluiGrupo();
    // Clears the subgroup from its products and deletes it, without a question.
    bool ExcluiSubgrupo();

    // The button: remembers the current group when it has subgroups, otherwise its notice.
    bool CopiaSubgrupos();
    // The menu item: remembers the current group unchecked.
    void LembraGrupo();
    bool PodeColar() const { return iCodGrp > 0; }
    // Adds to the current group each remembered subgroup it has not got yet; forgets the copy.
    // Answers how many were added, -1 when refused.
    int ColaSubgrupos();

    // Closing: each pending change asked about; false while a refused save keeps the window open.
    bool Fecha();

    // Whether TAB_CAD_PROD is there to be kept in step.
    bool TemProdutos();

signals:
    void CopiaMudou(); // iCodGrp changed

private:
    QString antesDeSalvarSubgrupo(TCadastro& c);
    // A pending subgroup saved when typed in, dropped when untouched; false when the save was refused.
    bool deixaSubgrupo();
    TDMPrincipal& m_p;
    TCadastro m_grp;
    TCadastro m_sub;
    int m_grupoAberto = -2; // the group whose subgroups are loaded
};
