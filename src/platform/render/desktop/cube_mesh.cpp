/*
 * Uploads the cube's corners and indices once, in the constructor, and records in the vertex array
 * where each attribute is read from. draw() then packs one record per mesh into instanceData_,
 * replaces the instance buffer's contents with it and draws all the cubes in one call. The order
 * of values in a record is fixed twice, by the attribute pointers and by draw(), and the two must
 * agree. The GL context has to be current for construction, drawing and destruction.
 */
#include "platform/render/desktop/cube_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace lr {
namespace {

// A record is the matrix, the colour and the emission: 21 floats, so 84 bytes from one instance to
// the next.
constexpr int kInstanceFloats = 16 + 4 + 1;

// Four corners per face so that each face has its own normal.
void buildCube(std::vector<float>& vertices, std::vector<GLushort>& indices) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 normal(n[f][0], n[f][1], n[f][2]);
        // Any axis at right angles to the normal will do; v then completes the pair so that u
        // cross v gives the normal back, which keeps the winding the same on all six faces.
        const glm::vec3 u = f < 2 ? glm::vec3(0, 1, 0) : (f < 4 ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0));
        const glm::vec3 v = glm::cross(normal, u);
        // Six floats make a vertex, so the third face starts at 48 / 6 = 8.
        const GLushort base = static_cast<GLushort>(vertices.size() / 6);
        for (int c = 0; c < 4; ++c) {
            // The corners run around the face: (-,-), (+,-), (+,+), (-,+) in u and v. For the +x
            // face, corner 0 is (0.5, -0.5, -0.5).
            const float su = (c == 1 || c == 2) ? 0.5f : -0.5f;
            const float sv = c >= 2 ? 0.5f : -0.5f;
            const glm::vec3 p = normal * 0.5f + u * su + v * sv;
            vertices.insert(vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
        // Two triangles share the diagonal from corner 0 to corner 2.
        indices.insert(indices.end(),
                       {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2), base,
                        static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)});
    }
}

glm::mat4 modelMatrix(const DrawMesh& m) {
    const Quaternion q = m.rotation.normalized();
    // Applied right to left: scale in the cube's own axes, then rotate, then move.
    return glm::translate(glm::mat4(1), glm::vec3(m.position.x, m.position.y, m.position.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1), glm::vec3(m.scale.x, m.scale.y, m.scale.z));
}

} // namespace

CubeMesh::CubeMesh() {
    std::vector<float> vertices;
    std::vector<GLushort> indices;
    buildCube(vertices, indices);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be bound here, and draw() need not bind
    // the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // A mat4 attribute takes four locations, one per column, each 16 bytes after the last.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kAttrModel + column);
        glVertexAttribPointer(kAttrModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(column * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per cube instead of once per vertex.
        glVertexAttribDivisor(kAttrModel + column, 1);
    }
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(16 * sizeof(float)));
    glVertexAttribDivisor(kAttrColor, 1);
    glEnableVertexAttribArray(kAttrEmission);
    glVertexAttribPointer(kAttrEmission, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(20 * sizeof(float)));
    glVertexAttribDivisor(kAttrEmission, 1);
    glBindVertexArray(0);
}

CubeMesh::~CubeMesh() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &instances_);
}

void CubeMesh::draw(const std::vector<const DrawMesh*>& meshes, RenderCounts& counts) {
    if (meshes.empty()) return;
    instanceData_.clear();
    instanceData_.reserve(meshes.size() * kInstanceFloats);
    for (const DrawMesh* m : meshes) {
        const glm::mat4 model = modelMatrix(*m);
        const float* p = glm::value_ptr(model);
        instanceData_.insert(instanceData_.end(), p, p + 16);
        instanceData_.insert(instanceData_.end(),
                             {m->color.r, m->color.g, m->color.b, m->color.a, m->emission});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Respecifies the whole store, so the buffer fits however many meshes this call has.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(meshes.size()));
    // Counts triangles: 36 indices make 12 a cube.
    counts.draw(12 * static_cast<long>(meshes.size()));
    glBindVertexArray(0);
}

} // namespace lr
